// SPDX-License-Identifier: MIT
#include "update/MinisignPublicKey.h"

#include "update/UpdateError.h"

#include <algorithm>

namespace tarnwick {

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
    QByteArray bigEndian = keyId;
    std::reverse(bigEndian.begin(), bigEndian.end());
    return QString::fromLatin1(bigEndian.toHex().toUpper());
}

}  // namespace tarnwick
