// SPDX-License-Identifier: MIT
#include "app/WakeUpWatch.h"

#include "core/Diagnostics.h"

#include <exception>

namespace tarnwick {

namespace {
// One wake-up is often reported twice within moments (the system's notice,
// and the wall clock's jump seen at the next timer); later ones are new.
constexpr double sameWakeUpSeconds = 10;
}  // namespace

WakeUpWatch::WakeUpWatch(std::function<double()> wallSeconds, const std::atomic<bool>& instancesSupervised,
                         std::function<void()> relaunchProgram, std::function<void()> rebuildClocks)
    : wallSeconds_(std::move(wallSeconds)), instancesSupervised_(instancesSupervised),
      relaunchProgram_(std::move(relaunchProgram)), rebuildClocks_(std::move(rebuildClocks))
{
}

void WakeUpWatch::mark()
{
    wallMark_ = wallSeconds_();
    steadyMark_ = steadySeconds();
    marked_ = true;
}

void WakeUpWatch::look()
{
    const double wall = wallSeconds_(), steady = steadySeconds();
    const bool jumped = marked_ && (wall - wallMark_) - (steady - steadyMark_) > wokeUpAfterSeconds;
    wallMark_ = wall;
    steadyMark_ = steady;
    marked_ = true;
    if (jumped)
        wokeUp();
}

void WakeUpWatch::resumed()
{
    wokeUp();
    mark();
}

void WakeUpWatch::wokeUp()
{
    const double now = steadySeconds();
    if (handled_ && now - handledAt_ < sameWakeUpSeconds)
        return;
    handled_ = true;
    handledAt_ = now;
    if (instancesSupervised_) {
        diag(QStringLiteral("Woke up from sleep, restarting"));
        try {
            relaunchProgram_();
        } catch (const std::exception& e) {
            diag(QString::fromUtf8(e.what()));
        }
    } else {
        // A new copy would run beside this one for good (and greet the user
        // again): rebuild the clocks here instead.
        diag(QStringLiteral("Woke up from sleep, reloading the clocks"));
        rebuildClocks_();
    }
}

}  // namespace tarnwick
