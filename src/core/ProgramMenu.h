// SPDX-License-Identifier: MIT
#pragma once

class QMenu;
class QPoint;

namespace tarnwick {

// The program's one menu. The tray icon owns it; a clock opens the same
// menu on a right click, so it asks through this and never knows the tray.
class ProgramMenu {
public:
    virtual ~ProgramMenu() = default;
    // The menu as it is now (its size and screen place it above a clock).
    virtual const QMenu* menuWidget() const = 0;
    // Restyles, then runs the menu at `pos` until it closes.
    virtual void execMenu(const QPoint& pos) = 0;
};

}  // namespace tarnwick
