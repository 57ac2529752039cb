// SPDX-License-Identifier: MIT
#include "settings_window/SettingsScaling.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tarnwick {

int settingsPxAt(double logicalDpiX, int n)
{
    // Truncation shows at fractional scales: 15 at 120 DPI is 18.75 and gives 18.
    return static_cast<int>(n * logicalDpiX / 96.0);
}

int settingsPx(const QWidget& widget, int n)
{
    const QScreen* screen = widget.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no primary screen either, 96 DPI returns n unchanged.
    return settingsPxAt(screen ? screen->logicalDotsPerInchX() : 96.0, n);
}

}  // namespace tarnwick
