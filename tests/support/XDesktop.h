// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace tarnwick::test {

// What the X server itself says about the desktop that DISPLAY names, for
// end-to-end checks of the real program's windows.
struct XWindowInfo {
    QRect geometry;  // in root coordinates
    bool viewable = false;
};

// Every top-level window (child of the root) whose _NET_WM_PID is `pid`.
QList<XWindowInfo> windowsOfProcess(qint64 pid);
// Only the viewable ones' geometries, sorted by x.
QList<QRect> viewableWindowsOfProcess(qint64 pid);

// Waits for a visible window whose title is exactly `title`; its id, or
// empty after `ms`.
QString waitForWindow(const QString& title, int ms);
// Waits for a window titled `title` and presses Return in it (through
// xdotool, as a user at the keyboard would). True when one was found.
bool pressReturnInWindow(const QString& title, int ms);

// The display number of DISPLAY (":77" gives 77), for the desktop script.
QString displayNumber();
// Runs scripts/virtual-desktop.sh with the arguments; true on success.
bool desktopScript(const QStringList& arguments);

}  // namespace tarnwick::test
