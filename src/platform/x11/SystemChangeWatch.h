// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace tarnwick::x11 {

class RegistrySource;

// What Linux tells about the changes the program follows, announced on the
// thread that made this object (the GUI thread):
//   Time: a timer on the wall clock that the kernel cancels whenever the
//     clock is set (timerfd's TFD_TIMER_CANCEL_ON_SET; resuming from sleep
//     cancels it too);
//   TimeZone: /etc/localtime replaced or pointed elsewhere (its folder is
//     watched, as tools replace the link);
//   Theme: the desktop's appearance (RegistrySource's watcher);
//   RegionalFormats, Theme, TaskbarSettings: the .reg file named by
//     TARNWICK_REGISTRY_FILE changed, which stands for the whole registry;
//   Resumed: logind's PrepareForSleep(false) on the system bus.
// Every source is optional: one that cannot be had is not followed.
class SystemChangeWatch : public QObject {
    Q_OBJECT
public:
    using Changed = std::function<void(Platform::SystemChange)>;
    SystemChangeWatch(Changed changed, RegistrySource& registry);
    ~SystemChangeWatch() override;

    // Where the time zone is looked for, and the registry file; tests put
    // their own files here before `start`.
    QString localtimePath = QStringLiteral("/etc/localtime");
    QString registryFile;
    // Starts every source.
    void start();

signals:
    // From the appearance watcher's thread; reaches this one queued.
    void appearanceChanged();

private slots:
    void prepareForSleep(bool goingToSleep);

private:
    struct Relay;
    void watchWallClock();
    void armWallClock();
    void wallClockSet();
    void watchFiles();
    void filesChanged();
    void watchSleep();

    const Changed changed_;
    RegistrySource& registry_;
    std::shared_ptr<Relay> relay_;
    int wallClock_ = -1;
    QSocketNotifier* wallClockSet_ = nullptr;
    QFileSystemWatcher files_;
    std::string localtimeStamp_, registryStamp_;
};

}  // namespace tarnwick::x11
