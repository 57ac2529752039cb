// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarnwick {

class App;

// Starts a fresh copy of the program's own executable through the shell, as
// a double click would; the new copy's instance supervision ends this one.
// Throws PlatformError when the shell refuses.
void relaunch(App& app);

// Opens a target (a page, a settings panel) from a menu entry or a button:
// a failure is written to standard output and nothing else happens.
void openFromUi(App& app, const QString& target);

// Starts a program detached with exactly one argument, no shell in between.
void startDetachedProgram(App& app, const QString& program, const QString& argument);

}  // namespace tarnwick
