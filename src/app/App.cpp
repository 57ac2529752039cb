// SPDX-License-Identifier: MIT
#include "app/App.h"

#include "clock/Clock.h"

#include <QDir>

namespace tarnwick {

App::App(Platform& platform, const QString& home)
    : platform_(platform), home_(home), settings_(QDir(home).filePath(QStringLiteral(".tarnwick")))
{
}

App::~App()
{
    stopWorkersAndWait();
    // Clock windows wait for their own workers as they go.
    clocks.clear();
    closedClocks.clear();
}

KillableThread& App::startDaemon(KillableThread::Target target)
{
    daemons_.push_back(std::make_unique<KillableThread>(std::move(target), true));
    daemons_.back()->start();
    return *daemons_.back();
}

void App::startNonDaemon(KillableThread::Target target)
{
    nonDaemons_.push_back(std::make_unique<KillableThread>(std::move(target), false));
    nonDaemons_.back()->start();
}

void App::waitForNonDaemons()
{
    for (auto& worker : nonDaemons_)
        worker->join();
}

void App::retire(std::unique_ptr<KillableThread> worker)
{
    if (!worker)
        return;
    worker->kill();
    // Release the ones that are done: a rebuild every few minutes must not
    // pile up finished threads.
    for (auto it = daemons_.begin(); it != daemons_.end();) {
        if ((*it)->hasEnded() && !(*it)->shouldBeRuning()) {
            (*it)->join();
            it = daemons_.erase(it);
        } else {
            ++it;
        }
    }
    daemons_.push_back(std::move(worker));
}

void App::stopWorkersAndWait()
{
    std::vector<KillableThread*> all;
    for (auto& d : daemons_)
        all.push_back(d.get());
    for (auto& d : nonDaemons_)
        all.push_back(d.get());
    for (auto* w : {timethread.get(), rdpThread.get(), st.get()})
        if (w)
            all.push_back(w);
    for (auto* w : all)
        w->kill();
    for (auto* w : all)
        w->join();
}

QString getPath(const App& app, const QString& s)
{
    QString path = app.realpath + QDir::separator() + s;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

}  // namespace tarnwick
