// SPDX-License-Identifier: MIT
#include "update/MinisignPublicKey.h"

#include "update/UpdateError.h"

namespace tarnwick {

// Cuts a decoded key line into its id and key bytes, and writes such an id as text for messages;
// the exact length check, 2 + 8 + 32 = 42 bytes, means both slices come out full.
MinisignPublicKey MinisignPublicKey::fromLine(const QByteArray& line)
{
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(line.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 2 + keyIdSize + keySize || !decoded.decoded.startsWith("Ed"))
        throw UpdateError(QStringLiteral("the update key is not a minisign public key"));
    MinisignPublicKey key;
    key.keyId_ = decoded.decoded.mid(2, keyIdSize);
    key.key_ = decoded.decoded.mid(2 + keyIdSize);
    return key;
}

QString MinisignPublicKey::keyIdText(const QByteArray& keyId)
{
    // minisign prints the id as a number: no leading zeros.
    quint64 id = 0;
    // Runs from the last byte, the most significant: 01 02 followed by six zero bytes gives 0x201,
    // printed as "201".
    for (int i = keyId.size() - 1; i >= 0; --i)
        id = (id << 8) | static_cast<unsigned char>(keyId.at(i));
    return QString::number(id, 16).toUpper();
}

}  // namespace tarnwick
