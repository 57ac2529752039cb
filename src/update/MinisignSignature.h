// SPDX-License-Identifier: MIT
#pragma once

#include "update/MinisignPublicKey.h"

#include <QByteArray>

namespace tarnwick {

// A detached signature in minisign's format, the file the update host
// serves beside the manifest:
//   untrusted comment: <anything>
//   base64 of: algorithm "Ed" (or "ED": the file's BLAKE2b-512 signed
//              instead of the file), 8-byte key id, 64-byte Ed25519 signature
//   trusted comment: <text>
//   base64 of: 64-byte Ed25519 signature of the signature and the text
// Publishers make it with Debian's minisign, which writes "ED" by default
// and "Ed" with -l; both are accepted, as minisign itself does.
class MinisignSignature {
public:
    static constexpr int signatureSize = 64;

    // Reads the file. It comes from the network: anything that is not
    // exactly this format throws UpdateError saying what is wrong.
    static MinisignSignature parse(const QByteArray& file);

    // Throws UpdateError unless this signature was made with `key` over
    // exactly `message` and its trusted comment was signed with it too.
    void verify(const MinisignPublicKey& key, const QByteArray& message) const;

    bool prehashed() const { return prehashed_; }
    const QByteArray& keyId() const { return keyId_; }
    const QByteArray& trustedComment() const { return trustedComment_; }

private:
    bool prehashed_ = false;
    QByteArray keyId_;
    QByteArray signature_;
    QByteArray trustedComment_;
    QByteArray globalSignature_;
};

}  // namespace tarnwick
