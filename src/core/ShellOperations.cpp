// SPDX-License-Identifier: MIT
#include "core/ShellOperations.h"

#include "core/Diagnostics.h"
#include "core/KillableThread.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

namespace tarnwick {

void relaunch(SharedState& app)
{
    KillableThread::stopPoint();
    app.platform().shellOpen(app.executable.toStdString());
}

void openFromUi(SharedState& app, const QString& target)
{
    try {
        app.platform().shellOpen(target.toStdString());
    } catch (const PlatformError& e) {
        diag(QString::fromUtf8(e.what()));
    }
}

void changeStartupFromUi(SharedState& app)
{
    try {
        const std::string done = app.platform().changeStartupBehaviour();
        if (!done.empty())
            diag(QString::fromStdString(done));
    } catch (const PlatformError& e) {
        diag(QString::fromUtf8(e.what()));
    }
}

void startDetachedProgram(SharedState& app, const QString& program, const QString& argument)
{
    KillableThread::stopPoint();
    // The outcome is not looked at: a program that cannot start reports
    // nothing to us.
    app.platform().startDetached(program.toStdString(), argument.toStdString());
}

}  // namespace tarnwick
