// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tarnwick::test {

// The real program binary in a process of its own, with the environment a
// test chooses (HOME, TMPDIR, the registry file, the display).
class ProgramRun {
public:
    explicit ProgramRun(const QString& home);
    ~ProgramRun();  // a program still running is killed

    QProcessEnvironment& env() { return env_; }
    void start(const QStringList& arguments = {});
    // Waits for the end; false on time-out.
    bool waitForExit(int ms);
    // Waits until a line containing `text` has been printed.
    bool waitForLine(const QString& text, int ms);
    int exitCode() const { return process_.exitCode(); }
    bool crashed() const { return process_.exitStatus() == QProcess::CrashExit; }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    QStringList lines();
    qint64 pid() const { return process_.processId(); }

private:
    QProcess process_;
    QProcessEnvironment env_;
    QString output_;
};

}  // namespace tarnwick::test
