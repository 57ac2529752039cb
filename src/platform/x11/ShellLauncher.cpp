// SPDX-License-Identifier: MIT
#include "platform/x11/ShellLauncher.h"

#include "platform/Platform.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>

namespace tarnwick::x11 {

namespace {

bool isWindowsSettingsPage(const std::string& target)
{
    const std::string applet = ".cpl";
    return target.rfind("ms-settings:", 0) == 0 ||
           (target.size() > applet.size() && target.compare(target.size() - applet.size(), applet.size(), applet) == 0);
}

bool isExecutableFile(const std::string& target)
{
    struct stat info {};
    return ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(target.c_str(), X_OK) == 0;
}

}  // namespace

void ShellLauncher::open(const std::string& target)
{
    if (isWindowsSettingsPage(target)) {
        std::cout << "shellOpen: \"" << target << "\" is a Windows settings page; nothing to open on this desktop"
                  << std::endl;
        return;
    }
    const QString qtarget = QString::fromStdString(target);
    if (isExecutableFile(target)) {
        if (!QProcess::startDetached(qtarget, {}))
            throw PlatformError("cannot start " + target);
        return;
    }
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), {qtarget}))
        throw PlatformError("cannot open " + target + ": xdg-open could not be started");
}

bool ShellLauncher::startDetached(const std::string& program, const std::string& argument)
{
    return QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(argument)});
}

}  // namespace tarnwick::x11
