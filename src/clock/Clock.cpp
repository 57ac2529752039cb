// SPDX-License-Identifier: MIT
#include "clock/Clock.h"

#include "clock/ClockPlacement.h"
#include "clock/Label.h"
#include "clock/Visibility.h"
#include "core/Diagnostics.h"
#include "core/SharedState.h"
#include "core/SystemSettings.h"
#include "core/Version.h"

#include <QCloseEvent>
#include <QScreen>

#include <exception>

namespace tarnwick {

namespace {

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QByteArray stuckRects(Platform& platform)
{
    return regBytes(readRegedit(platform, reg::stuckRects3, QStringLiteral("Settings"), windowsDefaultStuckRects()))
        .value_or(QByteArray());
}

}  // namespace

Clock::Clock(SharedState& application, double dpix, double dpiy, QScreen* clockScreen)
    : app(application), screen(clockScreen), screenRect(clockScreen->geometry())
{
    Settings& settings = app.settings();
    Platform& platform = app.platform();

    // Container style and size.
    ClockLayout layout = fallbackClockLayout();
    try {
        const bool small =
            regEquals(readRegedit(platform, reg::advanced, QStringLiteral("TaskbarSi"), std::uint64_t{1}), 0);
        const bool allThree = !settings.getSettings(QStringLiteral("DisableTime")) &&
                              !settings.getSettings(QStringLiteral("DisableDate")) &&
                              settings.getSettings(QStringLiteral("EnableWeekDay"));
        layout = clockLayout(small, allThree);
        if (layout.small)
            diag(QStringLiteral("Small taskbar"));
    } catch (const std::exception& e) {
        diag(QString::fromUtf8(e.what()));
    }
    preferredWidth = layout.preferredWidth;
    preferredHeight = layout.preferredHeight;
    setStyleSheet(layout.containerStyle);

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

    try {
        const QByteArray stuck = stuckRects(platform);
        autoHide = taskbarAutoHides(stuck);
        taskbarOnTop = taskbarAtTop(stuck);
    } catch (const std::exception& e) {
        diag(QString::fromUtf8(e.what()));
    }
    setToolTip(QStringLiteral("Tarnwick version %1\n\nClick once to show notifications").arg(programVersion()));

    label = new Label(app, app.timeStr.get(), this);
    placeWindow(dpix, dpiy);

    font = QFont();
    font.setFamilies({QStringLiteral("Segoe UI Variable"), QStringLiteral("Gullim"), QStringLiteral("sans-serif")});
    font.setPointSize(9);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    font.setHintingPreference(QFont::PreferNoHinting);
    label->setFont(font);

    applyTheme(regEquals(systemUsesLightTheme(), 0) || settings.getSettings(QStringLiteral("ForceDarkTheme")));

    connect(label, &Label::clicked, this, &Clock::showCalendar);

    label->move(0, 0);
    label->setFixedSize(width(), height());
    label->show();
    show();
    raise();
    setFocus();

    isRDPRunning = true;
    platform.setProcessDpiAware();

    fullScreenRect = {screenRect.x(), screenRect.y(), screenRect.x() + screenRect.width(),
                      screenRect.y() + screenRect.height()};
    diag(QStringLiteral("Full screen rect: (%1, %2, %3, %4)")
             .arg(fullScreenRect.left)
             .arg(fullScreenRect.top)
             .arg(fullScreenRect.right)
             .arg(fullScreenRect.bottom));

    visibilityWorker = std::make_unique<KillableThread>([this] { visibilityLoop(*this); }, true);
    remoteDesktopCopyWorker = std::make_unique<KillableThread>([this] { copyRemoteDesktopState(*this); }, true);
    visibilityWorker->start();
    if (settings.getSettings(QStringLiteral("EnableHideOnRDP")))
        remoteDesktopCopyWorker->start();
}

Clock::~Clock()
{
    // The workers use this object; it goes only after they have ended.
    visibilityWorker->kill();
    remoteDesktopCopyWorker->kill();
    visibilityWorker->join();
    remoteDesktopCopyWorker->join();
}

bool Clock::workersEnded() const
{
    return (!visibilityWorker->isStarted() || visibilityWorker->hasEnded()) &&
           (!remoteDesktopCopyWorker->isStarted() || remoteDesktopCopyWorker->hasEnded());
}

void Clock::placeWindow(double dpix, double dpiy)
{
    Settings& settings = app.settings();
    bool atTop = false;
    try {
        atTop = taskbarAtTop(stuckRects(app.platform())) && !settings.getSettings(QStringLiteral("ForceOnBottom"));
    } catch (const std::exception& e) {
        diag(QString::fromUtf8(e.what()));
    }
    diag(atTop ? QStringLiteral("taskbar at top") : QStringLiteral("taskbar at bottom"));

    const bool onTheLeft = settings.getSettings(QStringLiteral("ClockOnTheLeft"));
    label->setAlignment((onTheLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);

    const QRect g = clockGeometry(screenRect, dpix, dpiy, preferredWidth, preferredHeight, atTop, onTheLeft);
    if (settings.getSettings(QStringLiteral("EnableWin32API"))) {
        diag(QStringLiteral("Using win32 API positioning system"));
        app.platform().setProcessDpiAware();
        // Qt's own idea of the geometry follows, so both agree afterwards.
        setGeometry(g);
        app.platform().setWindowPos(static_cast<std::uintptr_t>(winId()), g.x(), g.y(), g.width(), g.height());
    } else {
        diag(QStringLiteral("Using qt's default positioning system"));
        move(g.x(), g.y());
        resize(g.width(), g.height());
    }
    diag(QStringLiteral("Clock geometry: %1").arg(rectText(geometry())));
}

RegistryData Clock::systemUsesLightTheme()
{
    try {
        return readRegedit(app.platform(), reg::personalize, QStringLiteral("SystemUsesLightTheme"), std::uint64_t{1});
    } catch (const std::exception& e) {
        // A theme key that cannot be opened must not take the GUI down.
        diag(QString::fromUtf8(e.what()));
        return std::uint64_t{1};
    }
}

void Clock::applyTheme(bool dark)
{
    lastTheme = dark ? 0 : 1;
    label->setStyleSheet(dark ? QStringLiteral("padding: 1px;padding-right: 5px; color: white;")
                              : QStringLiteral("padding: 1px;padding-right: 5px; color: black;"));
    label->bgopacity = dark ? 0.1 : 0.5;
    font.setWeight(dark ? QFont::Medium : QFont::Normal);
    label->setFont(font);
}

void Clock::refreshAndShow()
{
    if (!shouldBeVisible)
        return;
    show();
    setVisible(true);
    // Back above what it must stay above once that came over it; only
    // then, as a window manager restacks every window for a raise, which
    // with many windows open costs more than all the rest of an idle clock.
    if (app.platform().shouldRaiseWindow(static_cast<std::uintptr_t>(winId())))
        raise();
    const RegistryData light = systemUsesLightTheme();
    if (!regEquals(light, static_cast<std::uint64_t>(lastTheme)))
        applyTheme(regEquals(light, 0) || app.settings().getSettings(QStringLiteral("ForceDarkTheme")));
    label->setText(app.timeStr.get());
}

void Clock::showCalendar()
{
    app.platform().sendClockPanelKeys();
}

void Clock::focusOutEvent(QFocusEvent*)
{
    emit refresh();
}

void Clock::closeEvent(QCloseEvent* event)
{
    shouldBeVisible = false;
    diag(QStringLiteral("close"));
    visibilityWorker->kill();
    remoteDesktopCopyWorker->kill();
    event->accept();
    QWidget::closeEvent(event);
}

}  // namespace tarnwick
