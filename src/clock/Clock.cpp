// SPDX-License-Identifier: MIT
#include "clock/Clock.h"

#include "clock/AccessibleClock.h"
#include "clock/ClockPlacement.h"
#include "clock/Label.h"
#include "clock/Visibility.h"
#include "core/Diagnostics.h"
#include "core/Settings.h"
#include "core/SystemSettings.h"
#include "core/Version.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScreen>

#include <exception>
#include <string_view>

namespace tarnwick {

namespace {

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QByteArray stuckRects(Platform& platform)
{
    return regBytes(
               readRegistryValue(platform, reg::stuckRects3, QStringLiteral("Settings"), windowsDefaultStuckRects()))
        .value_or(QByteArray());
}

}  // namespace

Clock::Clock(ClockUses uses, double dpix, double dpiy, QScreen* clockScreen, std::optional<Platform::Taskbar> taskbar,
             int cornerOffset)
    : screen(clockScreen), screenRect(clockScreen->geometry()), uses_(uses)
{
    const Settings& settings = uses_.settings;
    Platform& platform = uses_.platform;

    // Container style and size.
    ClockLayout layout = fallbackClockLayout();
    try {
        const bool small =
            regEquals(readRegistryValue(platform, reg::advanced, QStringLiteral("TaskbarSi"), std::uint64_t{1}), 0) ||
            (taskbar && taskbarTooThinForTwoLines(*taskbar, dpiy));
        const FlagSet flags = settings.flags();
        const bool allThree = !flags.isOn(Setting::DisableTime) && !flags.isOn(Setting::DisableDate) &&
                              flags.isOn(Setting::EnableWeekDay);
        layout = clockLayout(small, allThree);
        if (taskbar && taskbarIsVertical(*taskbar))
            layout = layoutOnVerticalBar(layout);
        if (layout.small)
            diag(QStringLiteral("Small taskbar"));
    } catch (const std::exception& e) {
        diag(QString::fromUtf8(e.what()));
    }
    preferredWidth = layout.preferredWidth;
    preferredHeight = layout.preferredHeight;
    setStyleSheet(layout.containerStyle);

    // Installing the same factory again does nothing.
    QAccessible::installFactory(&AccessibleClock::factory);

    connect(this, &Clock::refresh, this, &Clock::refreshAndShow);
    connect(this, &Clock::hideSignal, this, &QWidget::hide);

    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlag(Qt::Tool);  // no taskbar button
    // A click on the clock must leave the keyboard with the application the
    // user is typing in, and a clock that is made or shown again (every
    // rebuild) must not take it either.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);

    if (taskbar) {
        autoHide = taskbar->autoHide;
        taskbarEdge = taskbar->edge;
        taskbarThickness = taskbar->thickness;
    } else {
        try {
            const QByteArray stuck = stuckRects(platform);
            autoHide = taskbarAutoHides(stuck);
            if (taskbarAtTop(stuck))
                taskbarEdge = Platform::TaskbarEdge::Top;
        } catch (const std::exception& e) {
            diag(QString::fromUtf8(e.what()));
        }
        // The design height as the screen shows it.
        taskbarThickness = static_cast<int>(preferredHeight * dpiy);
    }
    setToolTip(QStringLiteral("Tarnwick version %1\n\nClick once to show notifications").arg(programVersion()));

    label = new Label({uses_.menu, platform, settings}, uses_.timeText.get(), this);

    font = QFont();
    font.setFamilies(Label::clockFontFamilies(platform.windowsBuild()));
    font.setPointSize(9);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    font.setHintingPreference(QFont::PreferNoHinting);
    label->setFont(font);

    applyTheme(regEquals(systemUsesLightTheme(), 0) || settings.isOn(Setting::ForceDarkTheme));
    // After the font and the styles: on a left or right bar the clock is as
    // tall as its lines need.
    placeWindow(dpix, dpiy, taskbar, cornerOffset);

    connect(label, &Label::clicked, this, &Clock::showCalendar);

    label->move(0, 0);
    label->setFixedSize(width(), height());
    label->show();
    // A tool window has no taskbar button on Windows, but the panels of a
    // Linux desktop list every window that does not ask to be left out.
    uses_.platform.keepOutOfTaskLists(static_cast<std::uintptr_t>(winId()));
    show();
    raise();
    setFocus();

    fullScreenRect = {screenRect.x(), screenRect.y(), screenRect.x() + screenRect.width(),
                      screenRect.y() + screenRect.height()};
    diag(QStringLiteral("Full screen rect: (%1, %2, %3, %4)")
             .arg(fullScreenRect.left)
             .arg(fullScreenRect.top)
             .arg(fullScreenRect.right)
             .arg(fullScreenRect.bottom));

    visibility = std::make_unique<ClockVisibility>(*this, VisibilityUses{platform, settings, uses_.desktop});
}

Clock::~Clock() = default;

void Clock::placeWindow(double dpix, double dpiy, const std::optional<Platform::Taskbar>& taskbar, int cornerOffset)
{
    const Settings& settings = uses_.settings;
    const bool forceOnBottom = settings.isOn(Setting::ForceOnBottom);
    const bool onTheLeft = settings.isOn(Setting::ClockOnTheLeft);
    label->setAlignment((onTheLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);

    QRect g;
    const bool vertical = taskbar && taskbarIsVertical(*taskbar);
    if (taskbar) {
        diag(QStringLiteral("taskbar at %1, %2 pixels").arg(taskbarEdgeName(taskbar->edge)).arg(taskbar->thickness));
        // A bar along the left or right edge is a few dozen pixels wide: the
        // lines are stacked, each fitted to the width by the label.
        label->setFitToWidth(vertical);
        const int textHeight = vertical ? stackedTextHeight() : 0;
        g = clockGeometryOnTaskbar(screenRect, *taskbar, dpix, dpiy, preferredWidth, preferredHeight, onTheLeft,
                                   forceOnBottom, textHeight);
        const QRect beside = besideSystemArea(g, *taskbar);
        if (beside != g) {
            const Rect& area = *taskbar->systemArea;
            diag(QStringLiteral("The system draws at (%1, %2, %3, %4); the clock stands beside it")
                     .arg(area.left)
                     .arg(area.top)
                     .arg(area.right)
                     .arg(area.bottom));
            g = beside;
        }
    } else {
        bool atTop = false;
        try {
            atTop = taskbarAtTop(stuckRects(uses_.platform)) && !forceOnBottom;
        } catch (const std::exception& e) {
            diag(QString::fromUtf8(e.what()));
        }
        diag(atTop ? QStringLiteral("taskbar at top") : QStringLiteral("taskbar at bottom"));
        g = clockGeometry(screenRect, dpix, dpiy, preferredWidth, preferredHeight, atTop, onTheLeft);
    }
    g = movedFromCorner(g, screenRect, awayFromCorner(vertical, onTheLeft), cornerOffset, dpix, dpiy);
    if (settings.isOn(Setting::EnableWin32API)) {
        diag(QStringLiteral("Using win32 API positioning system"));
        // Qt's own idea of the geometry follows, so both agree afterwards.
        setGeometry(g);
        uses_.platform.setWindowPos(static_cast<std::uintptr_t>(winId()), g.x(), g.y(), g.width(), g.height());
    } else {
        diag(QStringLiteral("Using qt's default positioning system"));
        move(g.x(), g.y());
        resize(g.width(), g.height());
    }
    diag(QStringLiteral("Clock geometry: %1").arg(rectText(geometry())));
}

int Clock::stackedTextHeight() const
{
    const FlagSet flags = uses_.settings.flags();
    const int lines = clockLineCount(flags.isOn(Setting::DisableTime), flags.isOn(Setting::DisableDate),
                                     flags.isOn(Setting::EnableWeekDay));
    // At the design size, the largest the label draws them; the label's
    // box (style margins and padding) around them.
    label->ensurePolished();
    const int insets = label->height() - label->contentsRect().height();
    return lines * QFontMetrics(label->font(), label).lineSpacing() + insets;
}

RegistryData Clock::systemUsesLightTheme()
{
    try {
        return readRegistryValue(uses_.platform, reg::personalize, QStringLiteral("SystemUsesLightTheme"),
                                 std::uint64_t{1});
    } catch (const std::exception& e) {
        // A theme key that cannot be opened must not take the GUI down.
        diag(QString::fromUtf8(e.what()));
        return std::uint64_t{1};
    }
}

void Clock::applyTheme(bool dark)
{
    darkThemeApplied = dark;
    label->setStyleSheet(dark ? QStringLiteral("padding: 1px;padding-right: 5px; color: white;")
                              : QStringLiteral("padding: 1px;padding-right: 5px; color: black;"));
    label->bgopacity = dark ? 0.1 : 0.5;
    font.setWeight(dark ? QFont::Medium : QFont::Normal);
    label->setFont(font);
}

void Clock::raiseIfCovered()
{
    // Back above what it must stay above once that came over it; only
    // then, as a window manager restacks every window for a raise, which
    // with many windows open costs more than all the rest of an idle clock.
    if (uses_.platform.shouldRaiseWindow(static_cast<std::uintptr_t>(winId())))
        raise();
}

void Clock::refreshAndShow()
{
    // A clock that its rules keep hidden (a full-screen window, the remote
    // desktop, a taskbar away) stays hidden whoever asks, until they let it
    // show again.
    if (!shouldBeVisible || (visibility && visibility->keepsHidden()))
        return;
    show();
    setVisible(true);
    raiseIfCovered();
}

void Clock::showTime(const QString& text)
{
    label->setText(text);
}

// The raw registry value is compared with the theme last applied: with
// ForceDarkTheme on a light system they never agree, and the dark theme is
// applied anew at every look (what the user sees stays). ForceDarkTheme
// made or removed by hand changes the outcome without a change of the
// value, so the outcome is compared too.
void Clock::followTheme()
{
    const RegistryData light = systemUsesLightTheme();
    const bool dark = regEquals(light, 0) || uses_.settings.isOn(Setting::ForceDarkTheme);
    if (!regEquals(light, darkThemeApplied ? 0 : 1) || dark != darkThemeApplied)
        applyTheme(dark);
}

void Clock::showCalendar()
{
    uses_.platform.sendClockPanelKeys();
}

bool Clock::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    // A monitor given another scale comes with the rectangle the system
    // suggests for the window: the old one scaled by the ratio, which grows
    // the clock past the screen's edge. The clock set rebuilds every clock
    // for the new scale; until then the window keeps its place and size.
    if (uses_.platform.isScaleChangeRequest(
            std::string_view(eventType.constData(), static_cast<std::size_t>(eventType.size())), message)) {
        *result = 0;
        return true;
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void Clock::focusOutEvent(QFocusEvent*)
{
    emit refresh();
}

void Clock::closeEvent(QCloseEvent* event)
{
    // Only the program closes a clock. A close request from the window
    // manager or Alt+F4 would leave its screen without a clock until the
    // next rebuild, so it is refused.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    shouldBeVisible = false;
    diag(QStringLiteral("close"));
    visibility.reset();
    event->accept();
    QWidget::closeEvent(event);
    // A closed clock stays until the next rebuild (after "Hide Tarnwick"
    // too); without its native window it is no longer among the program's
    // windows that screen readers list.
    QMetaObject::invokeMethod(
        this, [this] { destroy(); }, Qt::QueuedConnection);
}

void Clock::keyPressEvent(QKeyEvent* event)
{
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    // Windows turns Shift+F10 into a context-menu request of its own, which
    // never reaches this; X11 leaves it a key.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        label->openMenuAtClock();
    } else if (plain &&
               (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        showCalendar();  // as a click does
    } else {
        QWidget::keyPressEvent(event);
    }
}

void Clock::contextMenuEvent(QContextMenuEvent* event)
{
    // The Menu key (and Shift+F10 on Windows). A right click is the label's,
    // which opens the menu at the cursor.
    if (event->reason() == QContextMenuEvent::Keyboard)
        label->openMenuAtClock();
    else
        event->ignore();
}

}  // namespace tarnwick
