// SPDX-License-Identifier: MIT
#include "clock/ClockSet.h"

#include "app/App.h"
#include "app/Diagnostics.h"
#include "app/KillableThread.h"
#include "app/ShellOperations.h"
#include "clock/Clock.h"
#include "clock/TimeText.h"
#include "clock/Visibility.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <exception>

namespace tarnwick {

namespace {

constexpr int restartLimit = 5;
const char* const connectedProperty = "tarnwickRebuildConnected";

// Qt on X11 reports a DPI change on every screen whenever the desktop's size
// changes (a monitor unplugged), with the DPI unchanged. Only a real change
// of a screen's scaling is a reason to rebuild; a plugged or unplugged
// monitor is the screen watch's business.
bool dpiChangedSinceLoad(const QScreen* screen)
{
    const QSizeF loaded = screen->property(loadedDpiProperty).toSizeF();
    return loaded != QSizeF(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

void publishScreens(App& app)
{
    app.currentScreens.set(currentSignatures());
}

// One DPI and one orientation connection per screen, however many loads.
void connectRebuildSignals(App& app, QScreen* screen)
{
    if (screen->property(connectedProperty).toBool())
        return;
    screen->setProperty(connectedProperty, true);
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, qApp, [&app, screen] {
        if (dpiChangedSinceLoad(screen))
            restartClocks(app, QStringLiteral("logDots"));
    });
    QObject::connect(screen, &QScreen::orientationChanged, qApp,
                     [&app] { restartClocks(app, QStringLiteral("orientation")); });
}

// Closed windows go once both of their workers have ended.
void releaseClosedClocks(App& app)
{
    auto& closed = app.closedClocks;
    closed.erase(std::remove_if(closed.begin(), closed.end(), [](const auto& c) { return c->workersEnded(); }),
                 closed.end());
}

void overloaded(App& app)
{
    try {
        relaunch(app);
    } catch (const std::exception& e) {
        diag(QString::fromUtf8(e.what()));
    }
    diag(QStringLiteral("overloading system, killing!"));
    QCoreApplication::quit();
    app.exitProgram(1);
}

}  // namespace

void loadClocks(App& app)
{
    if (app.st)
        app.retire(std::move(app.st));
    bool firstWinSkipped = app.settings().getSettings(QStringLiteral("ForceClockOnFirstMonitor"));
    app.oldScreens.set({});
    for (auto& clock : app.clocks)
        app.closedClocks.push_back(std::move(clock));
    app.clocks.clear();
    releaseClosedClocks(app);

    if (app.restartCount.load() >= restartLimit) {
        overloaded(app);
        return;
    }
    ++app.restartCount;
    QThread::msleep(500);

    std::vector<ScreenSignature> signatures;
    for (QScreen* screen : QGuiApplication::screens()) {
        const ScreenSignature signature = getGeometry(screen);
        signatures.push_back(signature);
        screen->setProperty(loadedDpiProperty, QSizeF(signature.dpiX, signature.dpiY));
        connectRebuildSignals(app, screen);
        const QRect g = screen->geometry();
        diag(QStringLiteral("Screen %1 (%2, %3, %4 x %5) %6")
                 .arg(screen->name())
                 .arg(g.x())
                 .arg(g.y())
                 .arg(g.width())
                 .arg(g.height())
                 .arg(signature.toString()));
        if (firstWinSkipped) {
            app.clocks.push_back(std::make_unique<Clock>(app, screen->logicalDotsPerInchX() / 96.0,
                                                         screen->logicalDotsPerInchY() / 96.0, screen));
        } else {
            diag(QStringLiteral("This is primay screen and is set to be skipped"));
            firstWinSkipped = true;
        }
    }
    app.oldScreens.set(signatures);
    publishScreens(app);
    app.st = std::make_unique<KillableThread>([&app] { screenCheckThread(app); }, true);
    app.st->start();
}

void restartClocks(App& app, const QString& caller)
{
    diag(caller);
    closeClocks(app);
    loadClocks(app);
    try {
        loadTimeFormat(app);
    } catch (const std::exception& e) {
        diag(QString::fromUtf8(e.what()));
        return;
    }
    app.retire(std::move(app.rdpThread));
    app.retire(std::move(app.timethread));
    app.rdpThread = makeRdpWorker(app);
    if (app.settings().getSettings(QStringLiteral("EnableHideOnRDP")))
        app.rdpThread->start();
    app.timethread = makeTimeTextWorker(app);
    app.timethread->start();
}

void closeClocks(App& app)
{
    for (auto& clock : app.clocks) {
        clock->hide();
        clock->close();
    }
}

void watchScreens(App& app)
{
    const auto update = [&app] { publishScreens(app); };
    const auto follow = [&app, update](QScreen* screen) {
        QObject::connect(screen, &QScreen::geometryChanged, qApp, update);
        QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, qApp, update);
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, qApp, [update, follow](QScreen* screen) {
        follow(screen);
        update();
    });
    QObject::connect(qApp, &QGuiApplication::screenRemoved, qApp, update);
    QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, qApp, update);
    update();
}

void screenCheckThread(App& app)
{
    diag(QStringLiteral("screenCheckThread"));
    const std::vector<ScreenSignature> recorded = app.oldScreens.get();
    for (;;) {
        KillableThread::stopPoint();
        if (!theyMatch(recorded, app.currentScreens.get()))
            break;
        KillableThread::sleep(1);
    }
    KillableThread::stopPoint();
    emit app.signal->restartSignal();
}

void resetRestartCount(App& app)
{
    for (;;) {
        KillableThread::sleep(0.3);
        int count = app.restartCount.load();
        // Take one off only if no load raised the counter in between.
        while (count > 0 && !app.restartCount.compare_exchange_weak(count, count - 1)) {
        }
        if (count > 0)
            diag(QStringLiteral("Restart loop: %1").arg(count));
    }
}

std::unique_ptr<KillableThread> makeTimeTextWorker(App& app)
{
    return std::make_unique<KillableThread>([&app] { timeStrThread(app); }, true);
}

std::unique_ptr<KillableThread> makeRdpWorker(App& app)
{
    return std::make_unique<KillableThread>([&app] { checkRDP(app); }, true);
}

}  // namespace tarnwick
