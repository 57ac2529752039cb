// SPDX-License-Identifier: MIT
#include "app/ShellOperations.h"

#include "app/App.h"
#include "app/Diagnostics.h"
#include "app/KillableThread.h"
#include "platform/Platform.h"

namespace tarnwick {

void relaunch(App& app)
{
    KillableThread::stopPoint();
    app.platform().shellOpen(app.executable.toStdString());
}

void openFromUi(App& app, const QString& target)
{
    try {
        app.platform().shellOpen(target.toStdString());
    } catch (const PlatformError& e) {
        diag(QString::fromUtf8(e.what()));
    }
}

void startDetachedProgram(App& app, const QString& program, const QString& argument)
{
    KillableThread::stopPoint();
    // The outcome is not looked at: a program that cannot start reports
    // nothing to us.
    app.platform().startDetached(program.toStdString(), argument.toStdString());
}

}  // namespace tarnwick
