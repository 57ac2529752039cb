// SPDX-License-Identifier: MIT
#include "settings_window/SettingsWindow.h"

#include "core/CornerOffset.h"
#include "core/Diagnostics.h"
#include "core/ShellOperations.h"
#include "core/SystemClockPlacement.h"
#include "core/Version.h"
#include "lang/Translation.h"
#include "settings_window/AccentPalette.h"
#include "settings_window/HeadingLabel.h"
#include "settings_window/RowLayout.h"
#include "settings_window/SettingsScaling.h"
#include "settings_window/SettingsStyle.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

// The four web pages come with the build (CMake cache values).
#ifndef TARNWICK_HOME_PAGE
#error "TARNWICK_HOME_PAGE must come from the build"
#endif

// The icons are compiled into the core library, whose resource object a
// program only links when something names it. The window is built before
// anything else that uses the icons, so it names them (registering twice is
// harmless).
static void registerCompiledResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace tarnwick {

namespace {

using Ticked = SettingsWindow::Ticked;

const std::vector<SettingsWindow::CheckRow> generalRows = {
    {QT_TRANSLATE_NOOP("Tarnwick", "Automatically check for updates"), Setting::DisableAutoCheckForUpdates,
     Ticked::MeansOff, Rebuild::No},
    {QT_TRANSLATE_NOOP("Tarnwick", "Automatically install available updates"), Setting::DisableAutoInstallUpdates,
     Ticked::MeansOff, Rebuild::No},
    {QT_TRANSLATE_NOOP("Tarnwick", "Enable really silent updates"), Setting::EnableSilentUpdates, Ticked::MeansOn,
     Rebuild::No},
    {QT_TRANSLATE_NOOP("Tarnwick", "Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)"),
     Setting::BypassDomainAuthCheck, Ticked::MeansOn, Rebuild::No},
    {QT_TRANSLATE_NOOP("Tarnwick", "Show Tarnwick on system tray"), Setting::DisableSystemTray, Ticked::MeansOff,
     Rebuild::Yes},
    {QT_TRANSLATE_NOOP("Tarnwick", "Alternative clock alignment (may not work)"), Setting::EnableWin32API,
     Ticked::MeansOn, Rebuild::Yes},
};

const std::vector<SettingsWindow::CheckRow> clockRows = {
    {QT_TRANSLATE_NOOP("Tarnwick", "Hide the clock in fullscreen mode"), Setting::EnableHideOnFullScreen,
     Ticked::MeansOn, Rebuild::Yes},
    {QT_TRANSLATE_NOOP("Tarnwick", "Hide the clock when RDP client is active"), Setting::EnableHideOnRDP,
     Ticked::MeansOn, Rebuild::Yes},
    {QT_TRANSLATE_NOOP("Tarnwick", "Show the clock when the taskbar is set to hide automatically"),
     Setting::DisableHideWithTaskbar, Ticked::MeansOn, Rebuild::Yes},
    {QT_TRANSLATE_NOOP("Tarnwick", "Force the clock to be at the bottom of the screen"), Setting::ForceOnBottom,
     Ticked::MeansOn, Rebuild::Yes},
    {QT_TRANSLATE_NOOP("Tarnwick", "Fix the hyphen/dash showing over the month"), Setting::EnableHyphenFix,
     Ticked::MeansOn, Rebuild::Yes},
    {QT_TRANSLATE_NOOP("Tarnwick", "Force the clock to have white text"), Setting::ForceDarkTheme, Ticked::MeansOn,
     Rebuild::Yes},
    {QT_TRANSLATE_NOOP("Tarnwick", "Show the clock at the left of the screen"), Setting::ClockOnTheLeft,
     Ticked::MeansOn, Rebuild::Yes},
    {QT_TRANSLATE_NOOP("Tarnwick", "Show the clock on the primary screen (Useful if clock is set on the left)"),
     Setting::ForceClockOnFirstMonitor, Ticked::MeansOn, Rebuild::Yes},
};

const std::vector<SettingsWindow::CheckRow> dateTimeRows = {
    {QT_TRANSLATE_NOOP("Tarnwick", "Show seconds on the clock"), Setting::EnableSeconds, Ticked::MeansOn, Rebuild::No},
    {QT_TRANSLATE_NOOP("Tarnwick", "Show date on the clock"), Setting::DisableDate, Ticked::MeansOff, Rebuild::Yes},
    {QT_TRANSLATE_NOOP("Tarnwick", "Show time on the clock"), Setting::DisableTime, Ticked::MeansOff, Rebuild::Yes},
    {QT_TRANSLATE_NOOP("Tarnwick", "Show weekday on the clock"), Setting::EnableWeekDay, Ticked::MeansOn, Rebuild::Yes},
};

QString iconFile(const QString& name, const QString& mode)
{
    return name + QLatin1Char('_') + mode + QStringLiteral(".png");
}

}  // namespace

const std::vector<SettingsWindow::CheckRow>& SettingsWindow::checkRowsOf(Card card)
{
    switch (card) {
    case Card::General:
        return generalRows;
    case Card::Clock:
        return clockRows;
    case Card::DateTime:
        return dateTimeRows;
    }
    return dateTimeRows;  // not reached: every card is named above
}

SettingsWindow::SettingsWindow(SettingsWindowUses uses) : uses_(std::move(uses))
{
    registerCompiledResources();

    // The content widget and the stack its rows stand in.
    contentLayout = new QVBoxLayout();
    setWidgetResizable(true);
    contentWidget = new QWidget();
    contentWidget->setObjectName(QStringLiteral("background"));

    // Icon, heading, spacing, size.
    setWindowIcon(uses_.icon);
    contentLayout->addSpacing(10);
    auto* title = heading_ =
        new HeadingLabel(inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Tarnwick Settings")), contentWidget);
    title->setObjectName(QStringLiteral("title"));
    title->setStyleSheet(windowTitleSheet());
    contentLayout->addWidget(title);
    contentLayout->setSpacing(0);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addSpacing(10);
    contentLayout->addSpacing(20);
    resize(900, 600);
    setFrameShape(QFrame::NoFrame);
    // The scroll area itself shows nothing to focus; Tab goes from control
    // to control, and the keys scroll the focused one into view.
    setFocusPolicy(Qt::NoFocus);

    // The section titles take their icons now; the buttons get theirs
    // from the style.
    iconMode = settingsIconMode(uses_.platform);

    // The cards, one per section.
    generalSettingsTitle =
        addSectionTitle(QT_TRANSLATE_NOOP("Tarnwick", "General Settings:"), QStringLiteral("settings"));
    updateButton =
        addButtonRow(inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "<b>Update to the lastest version!</b>")),
                     inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Install update")), true);
    updateButton->hide();
    connect(updateButton, &SettingsButton::clicked, this, &SettingsWindow::startForcedUpdateCheck);
    addLanguageRow();
    for (const CheckRow& row : checkRowsOf(Card::General))
        addCheckRow(row);
    startupButton = addButtonRow(inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Change startup behaviour")),
                                 inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Change")), false);
    connect(startupButton, &SettingsButton::clicked, this, [this] { changeStartupFromUi(uses_.platform); });
    contentLayout->addSpacing(10);

    clockSettingsTitle = addSectionTitle(QT_TRANSLATE_NOOP("Tarnwick", "Clock Settings:"), QStringLiteral("clock"));
    SettingsCheckBox* lastClockRow = nullptr;
    for (const CheckRow& row : checkRowsOf(Card::Clock)) {
        lastClockRow = addCheckRow(row);
        if (row.flag == Setting::ClockOnTheLeft) {
            addCornerOffsetRow();
            addSystemClockRow();
        }
    }
    // The clock card ends with a check box, which has no bottom edge of its
    // own in the theme; this one closes the card.
    lastClockRow->setStyleSheet(lastCheckRowSheet(getPx(6)));
    contentLayout->addSpacing(10);

    dateTimeTitle = addSectionTitle(QT_TRANSLATE_NOOP("Tarnwick", "Date & Time Settings:"), QStringLiteral("datetime"));
    for (const CheckRow& row : checkRowsOf(Card::DateTime))
        addCheckRow(row);
    RegionButton =
        addButtonRow(inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Change date and time format (Regional settings)")),
                     inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Regional settings")), false);
    connect(RegionButton, &SettingsButton::clicked, this,
            [this] { openFromUi(uses_.platform, QStringLiteral("intl.cpl")); });
    contentLayout->addSpacing(10);

    languageSettingsTitle =
        addSectionTitle(QT_TRANSLATE_NOOP("Tarnwick", "About the language pack:"), QStringLiteral("lang"));
    // The source text is a placeholder that no one reads: every language,
    // English included, puts its own credit line in its place.
    PackInfoButton = addButtonRow(
        //: The credit of this language's translation; name real translators only, or the project's contributors
        inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Translated to English by Pemberlow")), QString(), true);
    PackInfoButton->button->hide();
    openTranslateButton =
        addButtonRow(inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Translate Tarnwick to your language")),
                     inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Get started")), false);
    connect(openTranslateButton, &SettingsButton::clicked, this, &QWidget::hide);
    contentLayout->addSpacing(10);

    aboutTitle = new IconLabel(
        withVersion(inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "About Tarnwick version {0}:")), programVersion()),
        uses_.resourcePath(iconFile(QStringLiteral("about"), iconMode)));
    contentLayout->addWidget(aboutTitle);
    const auto webRow = [this](const char* text, const char* button, const QString& page) {
        SettingsButton* row =
            addButtonRow(inChosenLanguage(QString::fromUtf8(text)), inChosenLanguage(QString::fromUtf8(button)), true);
        connect(row, &SettingsButton::clicked, this, [this, page] { openFromUi(uses_.platform, page); });
        return row;
    };
    WebPageButton = webRow(QT_TRANSLATE_NOOP("Tarnwick", "View Tarnwick's homepage"),
                           QT_TRANSLATE_NOOP("Tarnwick", "Open"), QStringLiteral(TARNWICK_HOME_PAGE));
    IssueButton = webRow(QT_TRANSLATE_NOOP("Tarnwick", "Report an issue/request a feature"),
                         QT_TRANSLATE_NOOP("Tarnwick", "Report"), QStringLiteral(TARNWICK_ISSUE_FORM));
    donationButton = webRow(QT_TRANSLATE_NOOP("Tarnwick", "Support the dev: Give me a coffee☕"),
                            QT_TRANSLATE_NOOP("Tarnwick", "Open page"), QStringLiteral(TARNWICK_DONATION_PAGE));
    iconCreditsButton = webRow(QT_TRANSLATE_NOOP("Tarnwick", "Icons by Icons8"),
                               QT_TRANSLATE_NOOP("Tarnwick", "Webpage"), QStringLiteral(TARNWICK_ICONS_PAGE));
    closeButton = addButtonRow(inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Close settings")),
                               inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Close")), false);
    connect(closeButton, &SettingsButton::clicked, this, &QWidget::hide);
    contentLayout->addSpacing(10);

    // Into the scroll area; it never scrolls sideways.
    contentWidget->setLayout(contentLayout);
    setWidget(contentWidget);
    // Rows grow when their texts wrap; the scroll range follows them.
    contentWidget->installEventFilter(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Title, theme, and a floor under the width.
    setWindowTitle(inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Tarnwick Settings")));
    applyStyleSheet();
    setMinimumWidth(400);
}

IconLabel* SettingsWindow::addSectionTitle(const QString& text, const QString& icon)
{
    auto* title = new IconLabel(inChosenLanguage(text), uses_.resourcePath(iconFile(icon, iconMode)));
    contentLayout->addWidget(title);
    return title;
}

SettingsButton* SettingsWindow::addButtonRow(const QString& text, const QString& buttonText, bool square)
{
    auto* row = new SettingsButton(text, buttonText);
    if (square)
        row->setStyleSheet(squareCornersSheet());
    contentLayout->addWidget(row);
    return row;
}

SettingsCheckBox* SettingsWindow::addCheckRow(const CheckRow& row)
{
    auto* box = new SettingsCheckBox(inChosenLanguage(QString::fromUtf8(row.text)));
    const bool inverted = row.ticked == Ticked::MeansOff;
    // The state first, the write after: building the window writes nothing.
    box->setChecked(uses_.settings.isOn(row.flag) != inverted);
    connect(box, &SettingsCheckBox::stateChanged, this, [this, row, inverted](bool checked) {
        uses_.settings.writeFlag(row.flag, checked != inverted, row.rebuild);
    });
    contentLayout->addWidget(box);
    return box;
}

void SettingsWindow::addLanguageRow()
{
    selectedLanguage = new SettingsComboBox(QStringLiteral("Tarnwick's language"));
    selectedLanguage->setStyleSheet(squareCornersSheet());
    QStringList names;
    int selected = -1;
    for (const auto& [code, name] : languageReference()) {
        if (code == uses_.langName && selected < 0)
            selected = names.size();
        names << name;
    }
    if (selected < 0) {
        diag(QStringLiteral("Language %1 is not in the list; showing the first entry").arg(uses_.langName));
        selected = 0;
    }
    selectedLanguage->setItems(names, selected);
    selectedLanguage->setRestartText(inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Restart Tarnwick")));
    connect(selectedLanguage, &SettingsComboBox::textChanged, this, &SettingsWindow::changeLang);
    connect(selectedLanguage->restartButton, &QPushButton::clicked, this, &SettingsWindow::restartTarnwickByLangChange);
    contentLayout->addWidget(selectedLanguage);
}

void SettingsWindow::addCornerOffsetRow()
{
    // A stored value that is no distance shows as 0, which is what the
    // clocks make of it.
    const int stored = parseCornerOffset(uses_.settings.readValue(Setting::CornerOffset)).designPixels;
    cornerOffsetRow = new SettingsSpinBox(
        inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Distance of the clock from the corner (pixels)")), stored,
        kLargestCornerOffset);
    cornerOffsetRow->setStyleSheet(squareCornersSheet());
    connect(cornerOffsetRow, &SettingsSpinBox::valueChosen, this, [this](int designPixels) {
        uses_.settings.writeValue(Setting::CornerOffset, QString::number(designPixels), Rebuild::Yes);
    });
    contentLayout->addWidget(cornerOffsetRow);
}

void SettingsWindow::addSystemClockRow()
{
    // In the order of the choices, so that an entry's index is its choice.
    static constexpr std::array<std::pair<SystemClockChoice, const char*>, 3> choices = {{
        {SystemClockChoice::Beside, QT_TRANSLATE_NOOP("Tarnwick", "Beside it")},
        {SystemClockChoice::Instead, QT_TRANSLATE_NOOP("Tarnwick", "Instead of it")},
        {SystemClockChoice::None, QT_TRANSLATE_NOOP("Tarnwick", "No clock of ours")},
    }};
    QStringList names;
    int selected = 0;
    // A stored text that is no choice shows as "beside", which is what the
    // clocks make of it.
    const SystemClockChoice stored =
        parseSystemClockPlacement(uses_.settings.readValue(Setting::SystemClockPlacement)).choice;
    for (const auto& [choice, text] : choices) {
        if (choice == stored)
            selected = names.size();
        names << inChosenLanguage(text);
    }
    systemClockRow =
        new SettingsComboBox(inChosenLanguage(QT_TRANSLATE_NOOP("Tarnwick", "Where Windows shows its own clock")));
    systemClockRow->setStyleSheet(squareCornersSheet());
    systemClockRow->setItems(names, selected);
    connect(systemClockRow, &SettingsComboBox::textChanged, this, [this] {
        const int index = systemClockRow->combobox->currentIndex();
        if (index < 0 || index >= static_cast<int>(choices.size()))
            return;
        uses_.settings.writeValue(Setting::SystemClockPlacement,
                                  systemClockPlacementText(choices[static_cast<std::size_t>(index)].first),
                                  Rebuild::Yes);
    });
    contentLayout->addWidget(systemClockRow);
}

void SettingsWindow::changeLang(const QString& text)
{
    // The choice takes effect in the next copy of the program; this one
    // keeps its language, so the user is offered the restart.
    for (const auto& [code, name] : languageReference()) {
        if (name == text) {
            uses_.settings.writeValue(Setting::PreferredLanguage, code, Rebuild::No);
            selectedLanguage->showRestartButton();
        }
    }
}

void SettingsWindow::restartTarnwickByLangChange()
{
    // The new copy opens its settings window and, being the newest, ends
    // this one through the instance supervision; quitting here is quicker.
    startDetachedProgram(uses_.platform, uses_.executable, QStringLiteral("--settings"));
    QCoreApplication::quit();
}

void SettingsWindow::startForcedUpdateCheck()
{
    if (!onInstallUpdate) {
        diag(QStringLiteral("No update check is available in this build"));
        return;
    }
    if (updateCheckRunning_->exchange(true)) {
        diag(QStringLiteral("An update check is already running"));
        return;
    }
    uses_.startNonDaemon([check = onInstallUpdate, running = updateCheckRunning_] {
        struct ClearWhenDone {
            std::atomic<bool>& flag;
            ~ClearWhenDone() { flag = false; }
        } clear{*running};
        check();
    });
}

void SettingsWindow::showUpdateRow()
{
    updateButton->show();
    // Let the scroll range take in the new row.
    contentWidget->setMinimumHeight(contentWidget->sizeHint().height());
}

void SettingsWindow::show()
{
    applyStyleSheet();
    raise();
    QScrollArea::show();
}

int SettingsWindow::getPx(int n) const
{
    return settingsPx(*this, n);
}

void SettingsWindow::applyStyleSheet()
{
    const QStringList accent = readAccentPalette(uses_.platform);
    iconMode = settingsIconMode(uses_.platform);
    const bool dark = iconMode == QLatin1String("white");
    const auto icon = [this](const char* name) {
        return uses_.resourcePath(iconFile(QString::fromUtf8(name), iconMode));
    };

    generalSettingsTitle->setIcon(icon("settings"));
    clockSettingsTitle->setIcon(icon("clock"));
    dateTimeTitle->setIcon(icon("datetime"));
    languageSettingsTitle->setIcon(icon("lang"));
    aboutTitle->setIcon(icon("about"));
    const QIcon launch(icon("launch"));
    for (SettingsButton* row : {startupButton, RegionButton, openTranslateButton, WebPageButton, IssueButton,
                                donationButton, iconCreditsButton})
        row->setIcon(launch);
    closeButton->setIcon(QIcon(icon("close")));

    SheetInput in;
    in.px = [this](int n) { return getPx(n); };
    in.accent = accent;
    in.tickIcon = uses_.resourcePath(dark ? QStringLiteral("tick_white.png") : QStringLiteral("tick_black.png"));
    in.downArrowIcon = icon("down-arrow");
    setStyleSheet(dark ? darkSheet(in) : lightSheet(in));
}

void SettingsWindow::fitContent()
{
    // Keep the content clear of the vertical scroll bar, and tall enough
    // that the scroll range covers every row.
    contentWidget->resize(std::min(width() - getPx(17), viewport()->width()), contentWidget->height());
    fitHeading();
    contentWidget->setMinimumHeight(contentWidget->sizeHint().height());
}

void SettingsWindow::fitHeading()
{
    // The heading stays on one line, as the content's height counts on: in
    // a window too narrow for it its font gets smaller until it fits,
    // rather than being cut or making the content wider than the window.
    const auto narrowest = [this](const QFont& font) {
        return QFontMetrics(font, heading_).horizontalAdvance(heading_->text());
    };
    heading_->ensurePolished();
    // Margins, border and padding around the text.
    const int chrome = heading_->minimumSizeHint().width() - narrowest(heading_->font());
    const int room = viewport()->width() - chrome;
    QFont font = heading_->font();
    if (font.pointSize() == 25 && narrowest(font) <= room)
        return;
    int points = 25;
    for (; points > 8; --points) {
        font.setPointSize(points);
        if (narrowest(font) <= room)
            break;
    }
    const QString sheet = windowTitleSheet(points);
    if (heading_->styleSheet() != sheet)
        heading_->setStyleSheet(sheet);
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A row that changed its height, or the heading its font, asks for a
    // new layout; the content's width and floor follow.
    const bool handled = QScrollArea::eventFilter(watched, event);
    if (watched == contentWidget && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(
            this,
            [this] {
                fitHeading();
                // A heading that was wider a moment ago may have pushed the
                // content past the viewport; it never scrolls sideways.
                if (contentWidget->width() > viewport()->width())
                    contentWidget->resize(viewport()->width(), contentWidget->height());
                contentWidget->setMinimumHeight(contentWidget->sizeHint().height());
            },
            Qt::QueuedConnection);
    return handled;
}

void SettingsWindow::showEvent(QShowEvent* event)
{
    // Every length of the style is scaled for one screen: moved to a monitor
    // of another scale, the window takes that one's.
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, &SettingsWindow::applyStyleSheet, Qt::UniqueConnection);
    contentWidget->setMinimumHeight(contentWidget->sizeHint().height());
    QScrollArea::showEvent(event);
}

void SettingsWindow::resizeEvent(QResizeEvent*)
{
    fitContent();
}

void SettingsWindow::moveEvent(QMoveEvent*)
{
    fitContent();
}

void SettingsWindow::keyPressEvent(QKeyEvent* event)
{
    // The keys of any dialog. Enter reaches here when the focused control
    // leaves it alone: push buttons answer only Space outside a dialog.
    const int key = event->key();
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->animateClick();
            return;
        }
    }
    QScrollArea::keyPressEvent(event);
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    hide();
    event->ignore();
}

}  // namespace tarnwick
