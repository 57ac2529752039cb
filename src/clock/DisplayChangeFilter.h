// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace tarnwick {

class Platform;

// Makes sure Qt re-reads the monitors whenever the system says the displays
// changed. Qt's Windows plugin re-reads them on WM_DISPLAYCHANGE only when
// the colour depth or the primary monitor's resolution differ from the last
// such message; any other change (a second monitor switched on again, or
// given another resolution) it learns from the work-area notice,
// WM_SETTINGCHANGE, that Windows sends along with it. Where that notice
// does not come (Wine never sends it, and some systems are said to miss
// it), the clocks would stay on the old monitors until the next change.
// So after a display change the program hands the work-area notice to
// itself as well; Qt then re-reads the monitors, and its screen signals
// reach the screen watch like any other change. The message itself always
// goes on to Qt.
//
// Both notices reach Qt only through a window that Qt made. With a single
// monitor and no clock on it the program would have none, and a monitor
// plugged in later would never get its clock: the filter keeps a hidden
// one that hears them.
//
// It also passes on the system's notices that a taskbar may have changed
// (the shell restarted, the taskbar settings or the work area changed),
// which reach the program the same way.
class DisplayChangeFilter : public QAbstractNativeEventFilter {
public:
    DisplayChangeFilter(Platform& platform, std::function<void()> taskbarChanged);

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

private:
    void rereadScreens();

    Platform& platform_;
    std::function<void()> taskbarChanged_;
    QWindow listener_;
    // Every window of the program hears of the change, one after another,
    // in the middle of Qt's own handling: the notice waits until that is
    // over, and goes once for all of them.
    QTimer afterDisplayChange_;
};

}  // namespace tarnwick
