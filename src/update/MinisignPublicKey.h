// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace tarnwick {

// The key that update manifests must be signed with, as minisign writes it:
// the second line of its public key file (what `minisign -P` takes), the
// base64 of "Ed", an 8-byte key id and a 32-byte Ed25519 public key.
class MinisignPublicKey {
public:
    static constexpr int keyIdSize = 8;
    static constexpr int keySize = 32;

    // Throws UpdateError when `line` is not such a key.
    static MinisignPublicKey fromLine(const QByteArray& line);

    const QByteArray& keyId() const { return keyId_; }
    const QByteArray& key() const { return key_; }

    // A key id the way minisign prints it ("CCDD9CD321C5604D"): the eight
    // bytes read as a little-endian number, in upper-case hexadecimal
    // without leading zeros.
    static QString keyIdText(const QByteArray& keyId);

private:
    QByteArray keyId_;
    QByteArray key_;
};

}  // namespace tarnwick
