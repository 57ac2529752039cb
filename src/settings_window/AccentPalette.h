// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QStringList>

namespace tarnwick {

class Platform;

// The eight accent colours used when the system gives none, as "r,g,b".
QStringList defaultAccentColours();

// Takes the system's AccentPalette bytes apart at their zero bytes: each
// piece of exactly three bytes is the colour at the next position (pieces
// past the eighth are dropped), any other piece prints "NullColor" and keeps
// the default there. Prints the resulting eight colours on one line.
QStringList accentPaletteFrom(const QByteArray& value);

// The palette as the registry has it now (its default when it has none).
QStringList readAccentPalette(Platform& platform);

// The icon mode of the settings window: "white" when the applications use
// the dark theme (AppsUseLightTheme is 0), "black" otherwise.
QString settingsIconMode(Platform& platform);

}  // namespace tarnwick
