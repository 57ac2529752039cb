// SPDX-License-Identifier: MIT
#include "platform/x11/ShellLauncher.h"

#include "platform/Platform.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

extern char** environ;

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

// A child of this process. Its descriptor (pidfd) becomes readable when it
// ends; the event descriptor when the wait is to end early. A child whose
// wait was cut short is not reaped: it stays a zombie, once ended, until
// this process ends (which is when a wait is cut short in the program).
class SpawnedProgram final : public StartedProgram {
public:
    explicit SpawnedProgram(pid_t pid)
        : pid_(pid), pidfd_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))),
          wakefd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
    }
    ~SpawnedProgram() override
    {
        if (pidfd_ >= 0)
            ::close(pidfd_);
        if (wakefd_ >= 0)
            ::close(wakefd_);
    }
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    std::optional<int> waitForExit() override
    {
        if (pidfd_ < 0 || wakefd_ < 0)
            return std::nullopt;  // a kernel without pidfd: it runs on unwatched
        pollfd watched[2] = {{pidfd_, POLLIN, 0}, {wakefd_, POLLIN, 0}};
        while (::poll(watched, 2, -1) < 0) {
            if (errno != EINTR)
                throw PlatformError(std::string("cannot wait for a started program: ") + std::strerror(errno));
        }
        if (watched[1].revents != 0)
            return std::nullopt;
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0) {
            if (errno != EINTR)
                throw PlatformError(std::string("cannot learn how a started program ended: ") + std::strerror(errno));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    void interrupt() override
    {
        const std::uint64_t one = 1;
        if (::write(wakefd_, &one, sizeof one) < 0) {
            // Only a full counter refuses, and then a wake-up is pending anyway.
        }
    }

private:
    pid_t pid_;
    int pidfd_;
    int wakefd_;
};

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

std::unique_ptr<StartedProgram> ShellLauncher::start(const std::string& program, const std::string& argument)
{
    std::vector<char> file(program.begin(), program.end()), first(argument.begin(), argument.end());
    file.push_back('\0');
    first.push_back('\0');
    char* argv[] = {file.data(), first.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn, not posix_spawnp: no search, and no shell in between.
    if (::posix_spawn(&pid, file.data(), nullptr, nullptr, argv, environ) != 0)
        return nullptr;
    return std::make_unique<SpawnedProgram>(pid);
}

}  // namespace tarnwick::x11
