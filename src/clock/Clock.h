// SPDX-License-Identifier: MIT
#pragma once

#include "core/Guarded.h"
#include "platform/Platform.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>

class QScreen;

namespace tarnwick {

class Label;
class ClockVisibility;
class DesktopState;
class ProgramMenu;
class Settings;

// What a clock window uses, itself and through its text and its visibility
// rules.
struct ClockUses {
    // The registry (taskbar size and record, theme), the window's place, the
    // calendar keys, raising, and for the rules the window walk and cursor.
    Platform& platform;
    // The flags of the layout, the place, the theme and the hiding rules.
    const Settings& settings;
    // The time text last made, which a new clock shows until the next one.
    const Guarded<QString>& timeText;
    // What the desktop is doing, for the hiding rules.
    DesktopState& desktop;
    // The program's menu, which the clock opens; null until it is made.
    ProgramMenu* const& menu;
};

// The clock window of one screen: frameless, on top, in the taskbar corner,
// showing the time text that the clock set hands it, in the system theme.
// Its visibility rules (ClockVisibility) ask it to show or hide through
// `refresh` and `hideSignal`.
class Clock : public QWidget {
    Q_OBJECT
public:
    // `taskbar`: the taskbar found on the screen; none when no taskbar was
    // found on any screen, and the registry's taskbar record decides.
    // `cornerOffset`: the design pixels the user moved the clocks away from
    // their corner (CornerOffset).
    Clock(ClockUses uses, double dpix, double dpiy, QScreen* screen,
          std::optional<Platform::Taskbar> taskbar = std::nullopt, int cornerOffset = 0);
    ~Clock() override;

    // The screen it was built for; null once that screen has gone.
    const QPointer<QScreen> screen;
    int preferredWidth = 150;
    int preferredHeight = 48;
    // Whether the theme last applied (first by the constructor) is the dark one.
    bool darkThemeApplied = true;
    std::atomic<bool> shouldBeVisible{true};
    bool autoHide = false;
    // The taskbar's edge (not the clock's own place, which ForceOnBottom may
    // change) and its thickness in pixels while shown: where an auto-hidden
    // taskbar slides in, and how far the cursor leaves it to hide it again.
    Platform::TaskbarEdge taskbarEdge = Platform::TaskbarEdge::Bottom;
    int taskbarThickness = 48;
    Label* label = nullptr;
    QFont font;
    // The remote-desktop answer as this clock last took it over (with
    // EnableHideOnRDP; true until then).
    std::atomic<bool> isRDPRunning{true};
    // Until the clock is closed.
    std::unique_ptr<ClockVisibility> visibility;
    // The screen as captured at construction.
    QRect screenRect;
    Rect fullScreenRect;

    // Raised above whatever has come over it, if anything has.
    void raiseIfCovered();

signals:
    void refresh();
    void hideSignal();

public slots:
    void refreshAndShow();
    void showCalendar();
    // The time text, handed over by the clock set whenever it changes.
    void showTime(const QString& text);
    // Reads the system theme and applies it when it differs from the one
    // shown; the clock set calls this when the theme (or ForceDarkTheme)
    // has changed.
    void followTheme();

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The keyboard's way to what the mouse does on a focused clock.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void placeWindow(double dpix, double dpiy, const std::optional<Platform::Taskbar>& taskbar, int cornerOffset);
    // The height of the text's lines one under another, in pixels.
    int stackedTextHeight() const;
    void applyTheme(bool dark);
    RegistryData systemUsesLightTheme();

    ClockUses uses_;
};

}  // namespace tarnwick
