// SPDX-License-Identifier: MIT
#include "clock/DisplayChangeFilter.h"

#include "platform/Platform.h"

#include <QByteArray>

#include <string_view>
#include <utility>

namespace tarnwick {

// Turns native display-change messages into one deferred work-area notice sent to a hidden window,
// while taskbar notices go straight to the callback.
DisplayChangeFilter::DisplayChangeFilter(Platform& platform, std::function<void()> taskbarChanged)
    : platform_(platform), taskbarChanged_(std::move(taskbarChanged))
{
    // Without this the QWindow would have no native window to receive messages until winId() asked
    // for one.
    listener_.create();  // never shown
    afterDisplayChange_.setSingleShot(true);
    afterDisplayChange_.setInterval(0);
    // With the timer as context, the connection ends with this filter's own member, so the
    // captured pointer cannot outlive it.
    QObject::connect(&afterDisplayChange_, &QTimer::timeout, &afterDisplayChange_, [this] { rereadScreens(); });
}

bool DisplayChangeFilter::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    const std::string_view type(eventType.constData(), static_cast<std::size_t>(eventType.size()));
    if (platform_.isDisplayChange(type, message) && !afterDisplayChange_.isActive())
        afterDisplayChange_.start();
    // Not merged here: ClockSet's callback restarts its settle timer, so repeats end in one look.
    if (platform_.isTaskbarChange(type, message))
        taskbarChanged_();
    return false;
}

// Qt takes the notice for the whole program, whichever of its windows
// gets it.
void DisplayChangeFilter::rereadScreens()
{
    platform_.sendWorkAreaChange(listener_.winId());
}

}  // namespace tarnwick
