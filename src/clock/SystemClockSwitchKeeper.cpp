// SPDX-License-Identifier: MIT
#include "clock/SystemClockSwitchKeeper.h"

#include "core/Diagnostics.h"
#include "core/Settings.h"
#include "platform/Platform.h"

#include <optional>

namespace tarnwick {

namespace {

const QString kNoneStored = QStringLiteral("none");

QString switchText(std::optional<std::uint32_t> stored)
{
    return stored ? QString::number(*stored) : kNoneStored;
}

}  // namespace

SystemClockSwitchKeeper::SystemClockSwitchKeeper(Platform& platform, Settings& settings)
    : platform_(platform), settings_(settings)
{
}

void SystemClockSwitchKeeper::follow(SystemClockChoice choice)
{
    if (choice != SystemClockChoice::Instead) {
        putBack();
        return;
    }
    try {
        const Platform::SystemClockSwitch now = platform_.systemClockSwitch();
        // Off already: by the user's own hand (nothing to put back later),
        // or by this program before.
        if (!now.supported || now.stored == std::uint32_t{0})
            return;
        // A value kept from before is the user's; what the switch holds now
        // came from the system or from a copy of ours that put it back.
        if (settings_.readValue(Setting::SystemClockSwitchBefore).trimmed().isEmpty())
            settings_.writeValue(Setting::SystemClockSwitchBefore, switchText(now.stored), Rebuild::No);
        platform_.setSystemClockSwitch(0);
        diag(QStringLiteral("The system's clock is switched off (it was %1); ours stand instead")
                 .arg(switchText(now.stored)));
    } catch (const std::exception& e) {
        diag(QStringLiteral("Cannot switch the system's clock off: %1").arg(QString::fromUtf8(e.what())));
    }
}

void SystemClockSwitchKeeper::putBack()
{
    const QString kept = settings_.readValue(Setting::SystemClockSwitchBefore).trimmed();
    if (kept.isEmpty())
        return;
    std::optional<std::uint32_t> value;
    if (kept != kNoneStored) {
        bool isNumber = false;
        const uint number = kept.toUInt(&isNumber);
        if (!isNumber) {
            // Nothing this program wrote: the user's value is not known, and
            // the switch is best left as it is.
            diag(QStringLiteral("%1: \"%2\" is no value of the system's clock switch; it stays as it is")
                     .arg(fileNameOf(Setting::SystemClockSwitchBefore), kept.left(24)));
            settings_.forgetValue(Setting::SystemClockSwitchBefore);
            return;
        }
        value = number;
    }
    try {
        if (!platform_.systemClockSwitch().supported)
            return;
        platform_.setSystemClockSwitch(value);
    } catch (const std::exception& e) {
        // Kept on disk, so that the next try (or the uninstaller) can.
        diag(QStringLiteral("Cannot put the system's clock switch back: %1").arg(QString::fromUtf8(e.what())));
        return;
    }
    settings_.forgetValue(Setting::SystemClockSwitchBefore);
    diag(QStringLiteral("The system's clock switch is back as it was (%1)").arg(kept));
}

}  // namespace tarnwick
