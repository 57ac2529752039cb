// SPDX-License-Identifier: MIT
#include "settings_window/AccentPalette.h"

#include "core/Diagnostics.h"
#include "core/SystemSettings.h"

namespace tarnwick {

// Turns the registry's accent palette bytes into a list of eight "r,g,b" strings, and the theme
// setting into an icon mode. readAccentPalette fetches the bytes and hands them to
// accentPaletteFrom, which overwrites entries of the default list piece by piece. Both registry
// readers catch PlatformError, log it and go on with a default.
QStringList defaultAccentColours()
{
    return {QStringLiteral("215,226,228"), QStringLiteral("160,174,183"), QStringLiteral("101,116,134"),
            QStringLiteral("81,92,107"),   QStringLiteral("69,78,94"),    QStringLiteral("41,47,64"),
            QStringLiteral("15,18,36"),    QStringLiteral("239,105,80")};
}

QStringList accentPaletteFrom(const QByteArray& value)
{
    QStringList colours = defaultAccentColours();
    // QByteArray::split keeps empty pieces: a trailing zero byte gives an
    // empty last piece and two zero bytes in a row an empty one between.
    const QList<QByteArray> pieces = value.split('\0');
    // Counts wrong-sized pieces too, so a bad one leaves its default in place instead of shifting
    // later colours. Bytes 1 2 3 0 9 0 4 5 6 set entries 0 and 2, while entry 1 keeps
    // "160,174,183".
    int position = 0;
    for (const QByteArray& piece : pieces) {
        if (piece.size() == 3) {
            if (position < colours.size()) {
                // Where char is signed, byte 0xEF would read as -17 without the cast, not 239.
                colours[position] = QStringLiteral("%1,%2,%3")
                                        .arg(static_cast<unsigned char>(piece[0]))
                                        .arg(static_cast<unsigned char>(piece[1]))
                                        .arg(static_cast<unsigned char>(piece[2]));
            }
        } else {
            diag(QStringLiteral("NullColor"));
        }
        ++position;
    }
    diag(colours.join(QLatin1Char(' ')));
    return colours;
}

QStringList readAccentPalette(Platform& platform)
{
    QByteArray value;
    try {
        const RegistryData data =
            readRegistryValue(platform, reg::accent, QStringLiteral("AccentPalette"), windowsDefaultAccentPalette());
        // A value stored with another type than binary holds no colours.
        value = regBytes(data).value_or(QByteArray());
    } catch (const PlatformError& e) {
        diag(QString::fromUtf8(e.what()));
        const RegistryBytes d = windowsDefaultAccentPalette();
        // The length must be given: without it the copy would end at the first zero byte, and zero
        // bytes separate the colours.
        value = QByteArray(reinterpret_cast<const char*>(d.data()), static_cast<int>(d.size()));
    }
    return accentPaletteFrom(value);
}

QString settingsIconMode(Platform& platform)
{
    // Stays false when the read throws, which gives "black".
    bool dark = false;
    try {
        dark = regEquals(
            readRegistryValue(platform, reg::personalize, QStringLiteral("AppsUseLightTheme"), std::uint64_t(1)), 0);
    } catch (const PlatformError& e) {
        diag(QString::fromUtf8(e.what()));
    }
    return dark ? QStringLiteral("white") : QStringLiteral("black");
}

}  // namespace tarnwick
