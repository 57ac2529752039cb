// SPDX-License-Identifier: MIT
#include "clock/DisplayChangeFilter.h"

#include "platform/Platform.h"

#include <QByteArray>

#include <string_view>

namespace tarnwick {

DisplayChangeFilter::DisplayChangeFilter(Platform& platform) : platform_(platform) {}

bool DisplayChangeFilter::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    // Every window of the program gets the message, and each re-read after
    // the first finds nothing new: cheaper than telling them apart.
    const std::string_view type(eventType.constData(), static_cast<std::size_t>(eventType.size()));
    if (const std::uintptr_t window = platform_.displayChangeWindow(type, message))
        platform_.postWorkAreaChange(window);
    return false;
}

}  // namespace tarnwick
