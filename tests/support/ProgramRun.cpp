// SPDX-License-Identifier: MIT
#include "support/ProgramRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace tarnwick::test {

// Starts the program under test, gathers its standard output and waits for its end or for a text
// in that output. Changes made through env() count only before start(), which hands the
// environment to the process. Both waits read through lines(), which adds new output to output_
// and returns everything so far.
ProgramRun::ProgramRun(const QString& home) : env_(QProcessEnvironment::systemEnvironment())
{
    env_.insert(QStringLiteral("HOME"), home);
    // Without a display the program still starts, on Qt's offscreen screen.
    if (!env_.contains(QStringLiteral("DISPLAY")))
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ProgramRun::~ProgramRun()
{
    if (running()) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void ProgramRun::start(const QStringList& arguments)
{
    process_.setProcessEnvironment(env_);
    process_.start(QStringLiteral(TARNWICK_BINARY), arguments);
    process_.waitForStarted(10000);
}

bool ProgramRun::waitForExit(int ms)
{
    const bool ended = process_.waitForFinished(ms);
    lines();
    return ended;
}

bool ProgramRun::waitForLine(const QString& text, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (lines().join(QLatin1Char('\n')).contains(text))
            return true;
        // Read once more: the program may have printed its last lines between the read above and
        // its end.
        if (!running())
            return lines().join(QLatin1Char('\n')).contains(text);
        process_.waitForReadyRead(100);
    }
    return false;
}

QStringList ProgramRun::lines()
{
    output_ += QString::fromUtf8(process_.readAllStandardOutput());
    return output_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace tarnwick::test
