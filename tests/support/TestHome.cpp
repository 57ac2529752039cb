// SPDX-License-Identifier: MIT
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tarnwick::test {

// Redirects process-wide state for a test and puts it back on destruction: HOME to a temporary
// folder, and standard output to a file. The capture works on the file descriptor, so output that
// bypasses stdio is caught too. Once stop() has run, the capture does not start again.
TestHome::TestHome(bool withSettingsFolder) : oldHome_(qgetenv("HOME"))
{
    qputenv("HOME", dir_.path().toLocal8Bit());
    if (withSettingsFolder)
        QDir(dir_.path()).mkdir(QStringLiteral(".tarnwick"));
}

TestHome::~TestHome()
{
    qputenv("HOME", oldHome_);
}

StdoutCapture::StdoutCapture() : file_(dir_.filePath(QStringLiteral("stdout.txt")))
{
    std::fflush(stdout);
    savedFd_ = ::dup(STDOUT_FILENO);
    const int fd = ::open(QFile::encodeName(file_).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDOUT_FILENO);
    ::close(fd);
}

StdoutCapture::~StdoutCapture()
{
    stop();
}

void StdoutCapture::stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    // Text still buffered must reach the file before the descriptor is switched back, or it would
    // miss the capture.
    std::fflush(stdout);
    ::dup2(savedFd_, STDOUT_FILENO);
    ::close(savedFd_);
    QFile file(file_);
    if (file.open(QIODevice::ReadOnly))
        captured_ = QString::fromUtf8(file.readAll());
    std::fputs(captured_.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QStringList StdoutCapture::lines()
{
    stop();
    return captured_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace tarnwick::test
