// SPDX-License-Identifier: MIT
#include "update/MinisignSignature.h"

#include "update/UpdateError.h"

#include <QList>

#include <sodium.h>

namespace tarnwick {

namespace {

// Splits a signature file into its parts, then checks them against a key and a message. Parsing
// fixes the layout and the length of each decoded part, which verification relies on when it hands
// bare pointers to libsodium. Verification compares key ids first, then checks one signature over
// the message or its hash and a second over the first signature joined with the trusted comment. A
// step that fails throws UpdateError, so returning normally is the only sign of success.
const QByteArray untrustedPrefix("untrusted comment: ");
const QByteArray trustedPrefix("trusted comment: ");

[[noreturn]] void malformed(const QString& what)
{
    throw UpdateError(QStringLiteral("the signature file is not in minisign's format: ") + what);
}

QByteArray base64Line(const QByteArray& line, int size, const char* name)
{
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(line, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        malformed(QStringLiteral("the %1 is not base64").arg(QLatin1String(name)));
    if (decoded.decoded.size() != size)
        malformed(QStringLiteral("the %1 has %2 bytes, not %3")
                      .arg(QLatin1String(name))
                      .arg(decoded.decoded.size())
                      .arg(size));
    return decoded.decoded;
}

bool validEd25519(const QByteArray& signature, const QByteArray& message, const QByteArray& key)
{
    // libsodium takes no length for the signature or the key: they must already be 64 and 32
    // bytes, or it would read past their ends.
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

QByteArray blake2b512(const QByteArray& message)
{
    // The output length is an input to BLAKE2b, so a shorter buffer would give a different hash,
    // not a prefix of this one. The null key makes it the plain, unkeyed hash.
    QByteArray hash(crypto_generichash_BYTES_MAX, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), static_cast<size_t>(hash.size()),
                       reinterpret_cast<const unsigned char*>(message.constData()),
                       static_cast<unsigned long long>(message.size()), nullptr, 0);
    return hash;
}

}  // namespace

MinisignSignature MinisignSignature::parse(const QByteArray& file)
{
    QList<QByteArray> lines = file.split('\n');
    // minisign ends every line with a line feed; a file that went through
    // an editor on Windows may carry carriage returns as well.
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // A final line feed makes split return a fifth, empty element. Stopping at four keeps an empty
    // fourth line, which then fails as 0 bytes instead of 64.
    while (lines.size() > 4 && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() != 4)
        malformed(QStringLiteral("expected 4 lines, found %1").arg(lines.size()));
    if (!lines.at(0).startsWith(untrustedPrefix))
        malformed(QStringLiteral("the first line is not an untrusted comment"));
    if (!lines.at(2).startsWith(trustedPrefix))
        malformed(QStringLiteral("the third line is not a trusted comment"));

    const QByteArray signatureLine =
        base64Line(lines.at(1), 2 + MinisignPublicKey::keyIdSize + signatureSize, "signature");
    MinisignSignature result;
    const QByteArray algorithm = signatureLine.left(2);
    if (algorithm != "Ed" && algorithm != "ED")
        malformed(QStringLiteral("the signature's algorithm is \"%1\", not \"Ed\" or \"ED\"")
                      .arg(QString::fromLatin1(algorithm.toHex())));
    result.prehashed_ = algorithm == "ED";
    result.keyId_ = signatureLine.mid(2, MinisignPublicKey::keyIdSize);
    result.signature_ = signatureLine.mid(2 + MinisignPublicKey::keyIdSize);
    // The prefix and line ending are not part of the signed text; a byte of either left here would
    // make the second check in verify fail.
    result.trustedComment_ = lines.at(2).mid(trustedPrefix.size());
    result.globalSignature_ = base64Line(lines.at(3), signatureSize, "trusted comment's signature");
    return result;
}

void MinisignSignature::verify(const MinisignPublicKey& key, const QByteArray& message) const
{
    // A repeated call returns 1, so only a negative result is a failure.
    if (sodium_init() < 0)
        throw UpdateError(QStringLiteral("the signature library cannot start"));
    // No signature covers the id, so a match proves nothing; it only lets a wrong key be named
    // before the real checks.
    if (keyId_ != key.keyId())
        throw UpdateError(QStringLiteral("the manifest is signed with key %1, not with this program's key %2")
                              .arg(MinisignPublicKey::keyIdText(keyId_), MinisignPublicKey::keyIdText(key.keyId())));
    if (!validEd25519(signature_, prehashed_ ? blake2b512(message) : message, key.key()))
        throw UpdateError(QStringLiteral("the signature does not match the manifest's bytes"));
    // Signing both together ties the comment to this signature: one taken from another file fails
    // here.
    if (!validEd25519(globalSignature_, signature_ + trustedComment_, key.key()))
        throw UpdateError(QStringLiteral("the trusted comment's signature is not valid"));
}

}  // namespace tarnwick
