// SPDX-License-Identifier: MIT
#include "update/UpdateManifest.h"

#include "update/UpdateError.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QTextCodec>

#include <cmath>

namespace tarnwick {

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
    return text.split(QStringLiteral("///"));
}

double manifestVersion(const QStringList& fields)
{
    const QString field = fields.value(0);
    // "2,5" is not a number here, whatever a locale would make of it.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = c.toDouble(field.trimmed(), &ok);
    // "inf" would be newer than every release and "nan" never newer than any.
    if (!ok || !std::isfinite(number))
        throw UpdateError(QStringLiteral("the version in the manifest is not a number: \"%1\"").arg(field));
    return number;
}

QString manifestDigest(const QStringList& fields)
{
    if (fields.size() < 3)
        throw UpdateError(
            QStringLiteral("the manifest has no installer digest (%1 fields, 3 needed)").arg(fields.size()));
    QString digest = fields.at(2);
    digest.remove(QLatin1Char('\n'));
    return digest.toLower();
}

QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace tarnwick
