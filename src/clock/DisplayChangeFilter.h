// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractNativeEventFilter>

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
// So every window that hears of a display change is handed the work-area
// notice too, after the current message; Qt then re-reads the monitors,
// and its screen signals reach the screen watch like any other change.
// The message itself always goes on to Qt.
class DisplayChangeFilter : public QAbstractNativeEventFilter {
public:
    explicit DisplayChangeFilter(Platform& platform);

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

private:
    Platform& platform_;
};

}  // namespace tarnwick
