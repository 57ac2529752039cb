// SPDX-License-Identifier: MIT
// The reader of the manifest's signature file on arbitrary bytes, and the
// verifier on whatever it accepts. Beyond the sanitizers' checks: only
// UpdateError ever leaves either, an accepted file has a key id of eight
// bytes and a trusted comment on one line, and nothing made of fuzzed bytes
// passes as signed by a key made in this run.
#include "update/MinisignPublicKey.h"
#include "update/MinisignSignature.h"
#include "update/UpdateError.h"

#include <sodium.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_minisig: %s\n", what);
        std::abort();
    }
}

// A fresh Ed25519 public key for this run; no secret key is ever kept.
QByteArray runKey()
{
    static const QByteArray key = [] {
        require(sodium_init() >= 0, "libsodium did not start");
        unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
        unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(publicKey, secretKey);
        sodium_memzero(secretKey, sizeof secretKey);
        return QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey);
    }();
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<int>(size));
    tarnwick::MinisignSignature signature;
    try {
        signature = tarnwick::MinisignSignature::parse(file);
    } catch (const tarnwick::UpdateError&) {
        return 0;
    }
    require(signature.keyId().size() == tarnwick::MinisignPublicKey::keyIdSize, "a key id that is not 8 bytes");
    require(!signature.trustedComment().contains('\n'), "a trusted comment over more than one line");

    // The run's key under the file's own key id, so that verification gets
    // past the id and reaches the signatures themselves.
    const QByteArray line = (QByteArray("Ed") + signature.keyId() + runKey()).toBase64();
    const tarnwick::MinisignPublicKey key = tarnwick::MinisignPublicKey::fromLine(line);
    bool verified = true;
    try {
        signature.verify(key, file);
    } catch (const tarnwick::UpdateError&) {
        verified = false;
    }
    require(!verified, "fuzzed bytes verified against a key made in this run");
    return 0;
}
