// SPDX-License-Identifier: MIT
#include "core/ShellOperations.h"

#include "core/Diagnostics.h"
#include "core/KillableThread.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

#include <QDir>

namespace tarnwick {

void relaunch(SharedState& app)
{
    KillableThread::stopPoint();
    app.platform().shellOpen(app.executable.toStdString());
}

void openFromUi(SharedState& app, const QString& target)
{
    openFromUi(app.platform(), target);
}

void openFromUi(Platform& platform, const QString& target)
{
    try {
        platform.shellOpen(target.toStdString());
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
    if (!app.platform().startDetached(program.toStdString(), argument.toStdString()))
        diag(QStringLiteral("Cannot start ") + QDir::toNativeSeparators(program));
}

}  // namespace tarnwick
