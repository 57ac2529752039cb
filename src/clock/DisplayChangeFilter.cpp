// SPDX-License-Identifier: MIT
#include "clock/DisplayChangeFilter.h"

#include "platform/Platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>

#include <string_view>

namespace tarnwick {

DisplayChangeFilter::DisplayChangeFilter(Platform& platform) : platform_(platform)
{
    afterDisplayChange_.setSingleShot(true);
    afterDisplayChange_.setInterval(0);
    QObject::connect(&afterDisplayChange_, &QTimer::timeout, &afterDisplayChange_, [this] { rereadScreens(); });
}

bool DisplayChangeFilter::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    const std::string_view type(eventType.constData(), static_cast<std::size_t>(eventType.size()));
    if (platform_.isDisplayChange(type, message) && !afterDisplayChange_.isActive())
        afterDisplayChange_.start();
    return false;
}

// Any window that Qt made will do: Qt takes the notice for the whole
// program. One that exists already, since making one would be a change of
// its own.
void DisplayChangeFilter::rereadScreens()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle()) {
            platform_.sendWorkAreaChange(window->winId());
            return;
        }
    }
}

}  // namespace tarnwick
