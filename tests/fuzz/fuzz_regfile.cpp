// SPDX-License-Identifier: MIT
// The .reg file reader on arbitrary bytes. Beyond the sanitizers' checks:
// a refused file holds no keys and says why on one line, a file that holds
// keys holds their root too, and the same text read as UTF-16LE with a BOM
// gives the same answer as read as UTF-8.
#include "platform/x11/RegFile.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using tarnwick::x11::RegFile;

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_regfile: %s\n", what);
        std::abort();
    }
}

void checkOne(const RegFile& file)
{
    if (!file.isValid()) {
        require(file.keyCount() == 0, "a refused file still holds keys");
        require(file.diagnostic().find_first_of("\r\n") == std::string::npos, "the diagnostic is not one line");
    } else if (file.keyCount() > 0) {
        require(file.values(std::string()) != nullptr, "keys without HKEY_CURRENT_USER itself");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const RegFile file = RegFile::parse(bytes, "fuzz.reg");
    checkOne(file);

    // Valid UTF-8 without a byte-order mark: the same text as UTF-16LE.
    if (size > 0 && (data[0] == 0xef || data[0] == 0xff))
        return 0;
    const QString text = QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()));
    if (text.toUtf8() != QByteArray::fromStdString(bytes))
        return 0;
    std::string utf16("\xff\xfe", 2);
    for (const QChar c : text) {
        utf16 += static_cast<char>(c.unicode() & 0xff);
        utf16 += static_cast<char>(c.unicode() >> 8);
    }
    const RegFile wide = RegFile::parse(utf16, "fuzz.reg");
    checkOne(wide);
    require(wide.isValid() == file.isValid(), "UTF-16 and UTF-8 forms disagree on validity");
    require(wide.diagnostic() == file.diagnostic(), "UTF-16 and UTF-8 forms give different diagnostics");
    require(wide.keyCount() == file.keyCount(), "UTF-16 and UTF-8 forms give different keys");
    return 0;
}
