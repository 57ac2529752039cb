// SPDX-License-Identifier: MIT
#include "tray/TaskbarIconTray.h"

#include "core/Diagnostics.h"
#include "core/Settings.h"
#include "core/SystemSettings.h"
#include "core/Version.h"
#include "lang/Translation.h"
#include "tray/MenuStyle.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include <exception>
#include <utility>

// The icons are compiled into the core library; a static library drops an
// object nothing refers to, so the resources are registered by hand.
static void registerCompiledResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace tarnwick {

namespace {

bool appsUseDarkTheme(Platform& platform)
{
    try {
        return regEquals(
            readRegistryValue(platform, reg::personalize, QStringLiteral("AppsUseLightTheme"), std::uint64_t{1}), 0);
    } catch (const std::exception& e) {
        // A key that cannot be read counts as the default, the light theme.
        diag(QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace

TaskbarIconTray::TaskbarIconTray(TrayUses uses, QObject* parent)
    : QSystemTrayIcon(parent), uses_(std::move(uses)), menu_(std::make_unique<QMenu>())
{
    registerCompiledResources();
    setIcon(uses_.icon);
    show();

    // The program's name: looked up like every text, but not marked for
    // translation, so it shows as it is in every language.
    menu_->setTitle(uses_.inChosenLanguage(QStringLiteral("Tarnwick")));
    menu_->setWindowFlag(Qt::WindowStaysOnTopHint);
    menu_->setWindowFlags(menu_->windowFlags() | Qt::FramelessWindowHint);
    menu_->setAttribute(Qt::WA_TranslucentBackground);

    menu_->addSeparator();
    settingsAction = addEntry(QT_TRANSLATE_NOOP("Tarnwick", "Tarnwick Settings"));
    reloadAction = addEntry(QT_TRANSLATE_NOOP("Tarnwick", "Reload Clocks"));
    menu_->addSeparator();
    nameAction = new QAction(
        withVersion(uses_.inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Tarnwick v{0}")), programVersion()),
        QCoreApplication::instance());
    menu_->addAction(nameAction);
    // The notification area reads the icon by this name.
    setToolTip(nameAction->text());
    menu_->addSeparator();
    restartAction = addEntry(QT_TRANSLATE_NOOP("Tarnwick", "Restart Tarnwick"));
    hideAction = addEntry(QT_TRANSLATE_NOOP("Tarnwick", "Hide Tarnwick"));
    quitAction = addEntry(QT_TRANSLATE_NOOP("Tarnwick", "Quit Tarnwick"));
    connectEntries();
    nameAction->setEnabled(false);

    setContextMenu(menu_.get());
    connect(this, &QSystemTrayIcon::activated, this, &TaskbarIconTray::reloadClocksIfRequired);

    if (uses_.settings.isOn(Setting::DisableSystemTray)) {
        hide();
        diag(QStringLiteral("system tray icon disabled"));
    }
    connect(&uses_.settings, &Settings::changed, this, [this](Setting setting) {
        if (rowOf(setting).needs == ChangeNeeds::TrayVisibility)
            setVisible(!uses_.settings.isOn(Setting::DisableSystemTray));
    });
    applyStyleSheet();
}

TaskbarIconTray::~TaskbarIconTray()
{
    // The base class must not reach for the menu once it has gone.
    setContextMenu(nullptr);
}

QAction* TaskbarIconTray::addEntry(const QString& text)
{
    auto* action = new QAction(uses_.inChosenLanguage(text), QCoreApplication::instance());
    menu_->addAction(action);
    return action;
}

void TaskbarIconTray::connectEntries()
{
    connect(settingsAction, &QAction::triggered, this, [this] {
        if (uses_.showSettings)
            uses_.showSettings();
    });
    connect(reloadAction, &QAction::triggered, this, [this] { uses_.reloadClocks(); });
    connect(restartAction, &QAction::triggered, this, [this] {
        try {
            uses_.relaunch();
        } catch (const PlatformError& e) {
            diag(QString::fromUtf8(e.what()));
            return;
        }
        // The new copy ends this one through the instance markers; without
        // them this copy steps aside itself.
        if (!uses_.instancesSupervised)
            uses_.exitProgram(0);
    });
    connect(hideAction, &QAction::triggered, this, [this] { uses_.hideClocks(); });
    connect(quitAction, &QAction::triggered, this, [] { QCoreApplication::quit(); });
}

void TaskbarIconTray::reloadClocksIfRequired(QSystemTrayIcon::ActivationReason reason)
{
    // The menu request opens the menu and nothing else.
    if (reason != QSystemTrayIcon::Context)
        uses_.reloadClocks();
}

int TaskbarIconTray::getPx(int n) const
{
    const QScreen* screen = menuScreen_ ? menuScreen_.data() : contextMenu()->screen();
    return scaledPx(screen->logicalDotsPerInchX(), n);
}

void TaskbarIconTray::applyStyleSheet()
{
    const bool dark = appsUseDarkTheme(uses_.platform);
    iconMode = dark ? QStringLiteral("white") : QStringLiteral("black");
    const auto icon = [this](const char* name) {
        return QIcon(
            uses_.resourcePath(QString::fromLatin1(name) + QLatin1Char('_') + iconMode + QStringLiteral(".png")));
    };
    settingsAction->setIcon(icon("settings"));
    reloadAction->setIcon(icon("clock"));
    nameAction->setIcon(icon("about"));
    restartAction->setIcon(icon("restart"));
    hideAction->setIcon(icon("hide"));
    quitAction->setIcon(icon("close"));
    menu_->setStyleSheet(menuStyleSheet(dark, [this](int n) { return getPx(n); }));
}

void TaskbarIconTray::execMenu(const QPoint& pos)
{
    // Styled for the monitor it opens on now, which need not be the one it
    // was last shown on, nor have the same scale.
    if (QScreen* target = QGuiApplication::screenAt(pos))
        menuScreen_ = target;
    applyStyleSheet();
    menu_->exec(pos);
}

}  // namespace tarnwick
