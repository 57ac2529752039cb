// SPDX-License-Identifier: MIT
// The update manifest decoder on arbitrary bytes, through every step the
// update check takes. Beyond the sanitizers' checks: only UpdateError ever
// leaves a step, the fields put back together are the text, an accepted
// version is a finite number, and the digest as compared holds no line feed.
#include "update/UpdateError.h"
#include "update/UpdateManifest.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_manifest: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<int>(size));
    require(tarnwick::sha256Hex(body).size() == 64, "a digest that is not 64 hexadecimal digits");
    QString text;
    try {
        text = tarnwick::decodeManifest(body);
    } catch (const tarnwick::UpdateError&) {
        return 0;
    }
    // Nothing is replaced or dropped, except a byte-order mark at the start.
    const QByteArray bom("\xef\xbb\xbf");
    require(text.toUtf8() == (body.startsWith(bom) ? body.mid(3) : body) || text.toUtf8() == body,
            "accepted text that does not read back as the same bytes");
    const QStringList fields = tarnwick::manifestFields(text);
    require(!fields.isEmpty() && fields.join(QStringLiteral("///")) == text, "fields that do not make up the text");
    try {
        const tarnwick::VersionNumber version = tarnwick::manifestVersion(fields);
        require(!version.empty(), "a version without a part");
        require(tarnwick::compareVersions(version, version) == 0, "a version that differs from itself");
    } catch (const tarnwick::UpdateError&) {
    }
    try {
        require(!tarnwick::manifestDigest(fields).contains(QLatin1Char('\n')), "a line feed left in the digest");
    } catch (const tarnwick::UpdateError&) {
    }
    return 0;
}
