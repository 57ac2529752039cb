// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarnwick {

class Platform;
class SharedState;

// Starts a fresh copy of the program's own executable through the shell, as
// a double click would; the new copy's instance supervision ends this one.
// Throws PlatformError when the shell refuses.
void relaunch(SharedState& app);

// Opens a target (a page, a settings panel) from a menu entry or a button:
// a failure is written to standard output and nothing else happens.
void openFromUi(SharedState& app, const QString& target);
void openFromUi(Platform& platform, const QString& target);

// The settings window's startup row: the platform's way of choosing whether
// the program starts with the session. What it did, or its failure, is
// written to standard output.
void changeStartupFromUi(SharedState& app);

// Starts a program detached with exactly one argument, no shell in between.
void startDetachedProgram(SharedState& app, const QString& program, const QString& argument);

}  // namespace tarnwick
