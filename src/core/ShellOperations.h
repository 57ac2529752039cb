// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarnwick {

class Platform;

// Starts a fresh copy of the program from `executable` through the
// platform's shell, as a double click would; the new copy's instance
// supervision ends this one. Throws PlatformError when the shell refuses.
void relaunch(Platform& platform, const QString& executable);

// Opens a target (a page, a settings panel) from a menu entry or a button:
// a failure is written to standard output and nothing else happens.
void openFromUi(Platform& platform, const QString& target);

// The settings window's startup row: the platform's way of choosing whether
// the program starts with the session. What it did, or its failure, is
// written to standard output.
void changeStartupFromUi(Platform& platform);

// Starts a program detached with exactly one argument, no shell in between.
void startDetachedProgram(Platform& platform, const QString& program, const QString& argument);

}  // namespace tarnwick
