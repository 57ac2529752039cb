// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <initializer_list>

namespace tarnwick::test {

// The screen's DPI is fixed when the application starts, so a test program
// that checks several runs itself again once per DPI (QT_FONT_DPI), each in
// a process of its own. Returns how many of those runs failed; in one of
// those runs (QT_FONT_DPI already set) returns -1, and the caller runs its
// tests.
inline int runOncePerFontDpi(int argc, char** argv, std::initializer_list<const char*> dpis)
{
    if (!qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        return -1;
    QCoreApplication parent(argc, argv);
    int failed = 0;
    for (const char* dpi : dpis) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_FONT_DPI"), QString::fromLatin1(dpi));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            ++failed;
    }
    return failed;
}

}  // namespace tarnwick::test
