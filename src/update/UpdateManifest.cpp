// SPDX-License-Identifier: MIT
#include "update/UpdateManifest.h"

#include "update/UpdateError.h"

#include <QCryptographicHash>
#include <QTextCodec>

#include <optional>

namespace tarnwick {

// Turns the downloaded bytes into text, splits it once, and reads the version and the digest from
// the resulting list. The functions share no state; the caller passes the list on. Bad input
// throws, but a trusted comment that does not match just returns false.
QString decodeManifest(const QByteArray& body)
{
    QTextCodec* const utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    const QString text = utf8->toUnicode(body.constData(), body.size(), &state);
    // A sequence cut off at the very end is left pending rather than counted.
    if (state.invalidChars != 0 || state.remainingChars != 0)
        throw UpdateError(QStringLiteral("the manifest is not valid UTF-8"));
    return text;
}

QStringList manifestFields(const QString& text)
{
    // Empty text still gives one empty field, so field 0 exists.
    return text.split(QStringLiteral("///"));
}

VersionNumber manifestVersion(const QStringList& fields)
{
    const QString field = fields.value(0);
    const std::optional<VersionNumber> version = parseVersion(field.trimmed());
    if (!version)
        throw UpdateError(
            QStringLiteral("the version in the manifest is not a number of the form 2.5: \"%1\"").arg(field));
    return *version;
}

bool trustedCommentNamesVersion(const QByteArray& trustedComment, const QStringList& fields)
{
    const QList<QByteArray> words = trustedComment.split(' ');
    // The size test guards at(1). Each single blank splits, so "tarnwick 2.5 x" matches field
    // "2.5\n", but two blanks before the version leave word 1 empty and fail.
    return words.size() >= 2 && words.at(0) == "tarnwick" && words.at(1) == fields.value(0).trimmed().toUtf8();
}

QString manifestDigest(const QStringList& fields)
{
    if (fields.size() < 3)
        throw UpdateError(
            QStringLiteral("the manifest has no installer digest (%1 fields, 3 needed)").arg(fields.size()));
    QString digest = fields.at(2);
    digest.remove(QLatin1Char('\n'));
    // The caller compares with toHex() output, which is lower case: "AB\nCD" becomes "abcd".
    return digest.toLower();
}

QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace tarnwick
