// SPDX-License-Identifier: MIT
#include "core/ShellOperations.h"

#include "core/Diagnostics.h"
#include "core/KillableThread.h"
#include "platform/Platform.h"

#include <QDir>

namespace tarnwick {

// Passes starts and opens on to the platform; the two calls made from the user interface catch
// PlatformError and print it, while relaunch lets it through and startDetachedProgram prints a
// line when told false.
void relaunch(Platform& platform, const QString& executable)
{
    KillableThread::stopPoint();
    platform.shellOpen(executable.toStdString());
}

void openFromUi(Platform& platform, const QString& target)
{
    // Only PlatformError stops here; another exception still reaches the caller.
    try {
        platform.shellOpen(target.toStdString());
    } catch (const PlatformError& e) {
        diag(QString::fromUtf8(e.what()));
    }
}

void changeStartupFromUi(Platform& platform)
{
    try {
        const std::string done = platform.changeStartupBehaviour();
        // An empty answer prints no line.
        if (!done.empty())
            diag(QString::fromStdString(done));
    } catch (const PlatformError& e) {
        diag(QString::fromUtf8(e.what()));
    }
}

void startDetachedProgram(Platform& platform, const QString& program, const QString& argument)
{
    KillableThread::stopPoint();
    if (!platform.startDetached(program.toStdString(), argument.toStdString()))
        diag(QStringLiteral("Cannot start ") + QDir::toNativeSeparators(program));
}

}  // namespace tarnwick
