// SPDX-License-Identifier: MIT
#include "app/App.h"

#include "settings_window/SettingsWindow.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace tarnwick {

App::App(Platform& platform, const QString& home)
    : platform_(platform), home_(home), settings_(QDir(home).filePath(QStringLiteral(".tarnwick")))
{
    showSettings = [this] {
        if (SettingsWindow* window = makeSettingsWindow())
            window->show();
    };
    reloadClocks = [this] { clockSet.restartClocks(); };
    hideClocks = [this] { clockSet.closeClocks(); };
}

App::~App()
{
    // Workers first, so that none of them touches a clock window as it goes;
    // the clock windows then wait for their own workers.
    stopWorkersAndWait();
}

KillableThread& App::startDaemon(KillableThread::Target target)
{
    daemons_.push_back(std::make_unique<KillableThread>(std::move(target), true));
    daemons_.back()->start();
    return *daemons_.back();
}

void App::startNonDaemon(KillableThread::Target target)
{
    // The finished ones go first: each click on the install row would
    // otherwise keep one more ended thread until the program's end.
    for (auto it = nonDaemons_.begin(); it != nonDaemons_.end();) {
        if ((*it)->hasEnded()) {
            (*it)->join();
            it = nonDaemons_.erase(it);
        } else {
            ++it;
        }
    }
    nonDaemons_.push_back(std::make_unique<KillableThread>(std::move(target), false));
    nonDaemons_.back()->start();
}

void App::waitForNonDaemons()
{
    // A forced check holds the end until its installer has started; its
    // wait for the installer's exit code is then cut short, since a
    // successful installer ends this copy and may wait for it to go.
    for (auto& worker : nonDaemons_)
        worker->joinOrEndItsWait();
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
    for (auto* w : all)
        w->kill();
    for (auto* w : all)
        w->join();
}

const QIcon& App::programIcon()
{
    if (!programIcon_)
        programIcon_ = QIcon(resourcePath(QStringLiteral("icon.ico")));
    return *programIcon_;
}

const QIcon& App::notificationAreaIcon()
{
    constexpr int largest = 64;
    if (!notificationAreaIcon_) {
        QIcon icon;
        // Each image's size is read from the file's directory before the
        // image itself, so the large ones are passed over undecoded.
        QImageReader reader(resourcePath(QStringLiteral("icon.ico")));
        do {
            const QSize size = reader.size();
            if (size.isValid() && size.width() <= largest && size.height() <= largest) {
                const QImage image = reader.read();
                if (!image.isNull())
                    icon.addPixmap(QPixmap::fromImage(image));
            }
        } while (reader.jumpToNextImage());
        notificationAreaIcon_ = icon;
    }
    return *notificationAreaIcon_;
}

QString App::resourcePath(const QString& fileName) const
{
    QString path = resourceFolder + QDir::separator() + fileName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

}  // namespace tarnwick
