// SPDX-License-Identifier: MIT
#include "platform/x11/SystemChangeWatch.h"

#include "platform/x11/RegistrySource.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QSocketNotifier>

#include <sys/stat.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace tarnwick::x11 {

namespace {

// What tells one version of a file from another: where the path leads,
// which file that is, its size and its times. Empty when there is none.
std::string stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QFileInfo(path).symLinkTarget().toStdString() + "|" + std::to_string(st.st_dev) + ":" +
           std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) +
           "." + std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ctim.tv_sec) + "." +
           std::to_string(st.st_ctim.tv_nsec);
}

}  // namespace

// The appearance watcher announces from its own thread; this lets it post to
// the watch while the watch lives and never after.
struct SystemChangeWatch::Relay {
    std::mutex mutex;
    SystemChangeWatch* watch = nullptr;
};

SystemChangeWatch::SystemChangeWatch(Changed changed, RegistrySource& registry)
    : changed_(std::move(changed)), registry_(registry), relay_(std::make_shared<Relay>())
{
    relay_->watch = this;
    if (const char* file = std::getenv("TARNWICK_REGISTRY_FILE"))
        registryFile = QString::fromLocal8Bit(file);
}

SystemChangeWatch::~SystemChangeWatch()
{
    {
        const std::lock_guard<std::mutex> lock(relay_->mutex);
        relay_->watch = nullptr;
    }
    registry_.onAppearanceChange(nullptr);
    if (wallClock_ >= 0)
        ::close(wallClock_);
}

void SystemChangeWatch::start()
{
    watchWallClock();
    watchFiles();
    watchSleep();
    connect(this, &SystemChangeWatch::appearanceChanged, this, [this] { changed_(Platform::SystemChange::Theme); });
    registry_.onAppearanceChange([relay = relay_] {
        const std::lock_guard<std::mutex> lock(relay->mutex);
        if (SystemChangeWatch* watch = relay->watch)
            emit watch->appearanceChanged();
    });
}

void SystemChangeWatch::watchWallClock()
{
    wallClock_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (wallClock_ < 0)
        return;
    armWallClock();
    wallClockSet_ = new QSocketNotifier(wallClock_, QSocketNotifier::Read, this);
    connect(wallClockSet_, &QSocketNotifier::activated, this, &SystemChangeWatch::wallClockSet);
}

// A timer far in the future that never fires; what matters is that setting
// the clock cancels it, which makes the descriptor readable.
void SystemChangeWatch::armWallClock()
{
    itimerspec farFuture{};
    farFuture.it_value.tv_sec = std::time(nullptr) + 100LL * 365 * 24 * 3600;
    ::timerfd_settime(wallClock_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &farFuture, nullptr);
}

void SystemChangeWatch::wallClockSet()
{
    std::uint64_t expirations = 0;
    // ECANCELED is the clock set; anything else still ends the readiness.
    while (::read(wallClock_, &expirations, sizeof expirations) > 0) {
    }
    armWallClock();
    changed_(Platform::SystemChange::Time);
}

void SystemChangeWatch::watchFiles()
{
    localtimeStamp_ = stampOf(localtimePath);
    registryStamp_ = registryFile.isEmpty() ? std::string() : stampOf(registryFile);
    // The folders, as the files are replaced rather than written (the time
    // zone's link by its tools, the .reg file by editors); the .reg file too,
    // for tools that write it in place. (Qt warns about paths that do not
    // exist.)
    QStringList paths{QFileInfo(localtimePath).absolutePath()};
    if (!registryFile.isEmpty())
        paths << QFileInfo(registryFile).absolutePath() << registryFile;
    for (const QString& path : paths)
        if (QFileInfo::exists(path) && !files_.files().contains(path) && !files_.directories().contains(path))
            files_.addPath(path);
    connect(&files_, &QFileSystemWatcher::fileChanged, this, &SystemChangeWatch::filesChanged);
    connect(&files_, &QFileSystemWatcher::directoryChanged, this, &SystemChangeWatch::filesChanged);
}

void SystemChangeWatch::filesChanged()
{
    const std::string localtime = stampOf(localtimePath);
    if (localtime != localtimeStamp_) {
        localtimeStamp_ = localtime;
        changed_(Platform::SystemChange::TimeZone);
    }
    if (registryFile.isEmpty())
        return;
    // A replaced file is no longer watched by itself.
    if (QFileInfo::exists(registryFile) && !files_.files().contains(registryFile))
        files_.addPath(registryFile);
    const std::string registry = stampOf(registryFile);
    if (registry == registryStamp_)
        return;
    registryStamp_ = registry;
    for (const auto change : {Platform::SystemChange::RegionalFormats, Platform::SystemChange::Theme,
                              Platform::SystemChange::TaskbarSettings})
        changed_(change);
}

void SystemChangeWatch::watchSleep()
{
    // Without a system bus (a container, a session without systemd) there
    // is nobody to ask; the bus library would only fail after starting its
    // own thread.
    const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    if (!(address && *address) && !QFileInfo::exists(QStringLiteral("/run/dbus/system_bus_socket")))
        return;
    QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"),
                                         QStringLiteral("/org/freedesktop/login1"),
                                         QStringLiteral("org.freedesktop.login1.Manager"),
                                         QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
}

void SystemChangeWatch::prepareForSleep(bool goingToSleep)
{
    if (!goingToSleep)
        changed_(Platform::SystemChange::Resumed);
}

}  // namespace tarnwick::x11
