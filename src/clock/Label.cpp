// SPDX-License-Identifier: MIT
#include "clock/Label.h"

#include "clock/ClockPlacement.h"
#include "clock/Visibility.h"
#include "core/Diagnostics.h"
#include "core/ProgramMenu.h"
#include "core/Settings.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tarnwick {

namespace {

constexpr int kUnshownMenuHeight = 480;
constexpr double kFaint = 0.001;

// Plain decimal with a point, never an exponent and never the locale's
// separator (the time format changes the process locale).
QString plainDecimal(double v)
{
    QString text = QString::number(v, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

}  // namespace

Label::Label(LabelUses uses, const QString& text, QWidget* parent) : QLabel(text, parent), uses_(uses)
{
    setMouseTracking(true);
    backgroundwidget = new QWidget(this);
    backgroundwidget->setStyleSheet(QStringLiteral("background-color: rgba(") + color +
                                    QStringLiteral(", 0);border-top: 1px solid rgba(") + color +
                                    QStringLiteral(",0);"));

    showBackground = new QVariantAnimation(this);
    hideBackground = new QVariantAnimation(this);
    for (QVariantAnimation* animation : {showBackground, hideBackground}) {
        animation->setDuration(100);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            backgroundwidget->setStyleSheet(highlightStyleSheet(color, v.toDouble()));
        });
    }
}

QStringList Label::clockFontFamilies(std::optional<std::uint32_t> windowsBuild)
{
    constexpr std::uint32_t firstWindows11Build = 22000;
    QStringList families;
    // The optical size made for text of the clock's size; GDI does not pick
    // one by itself as the variable font's own name would need.
    if (windowsBuild && *windowsBuild >= firstWindows11Build)
        families << QStringLiteral("Segoe UI Variable Text");
    families << QStringLiteral("Segoe UI") << QStringLiteral("Gulim") << QStringLiteral("sans-serif");
    return families;
}

QString Label::highlightStyleSheet(const QString& color, double v)
{
    return QStringLiteral("background-color: rgba(") + color + QStringLiteral(", ") + plainDecimal(v / 2) +
           QStringLiteral(");border-top: 1px solid rgba(") + color + QStringLiteral(", ") + plainDecimal(v) +
           QStringLiteral(");");
}

QPoint Label::menuPosition(const QPoint& cursor, int windowY, int menuHeight, double menuLogicalDpi)
{
    if (menuHeight != kUnshownMenuHeight)
        return {cursor.x(), windowY - menuHeight};
    return {cursor.x(), windowY - static_cast<int>(220 * menuLogicalDpi / 96)};
}

QRect Label::getTextUsedSpaceRect() const
{
    const QFontMetrics metrics(font());
    return {0, 0, metrics.horizontalAdvance(text()), metrics.height()};
}

void Label::setFitToWidth(bool fit)
{
    fitToWidth_ = fit;
    update();
}

QRect Label::fittedTextBox() const
{
    const QRect contents = contentsRect();
    const int side = std::min(contents.left(), width() - 1 - contents.right());
    return {side, contents.top(), width() - 2 * side, contents.height()};
}

Label::FittedText Label::fittedText() const
{
    FittedText fitted{font(), text().split(QLatin1Char('\n'))};
    if (font().pointSizeF() <= 0)
        return fitted;  // a size in pixels: never set by the clock
    const QRect box = fittedTextBox();
    const auto fontAt = [this](double pointSize) {
        QFont f = font();
        f.setPointSizeF(pointSize);
        return f;
    };
    // Measured for this label's screen, whose DPI turns points into pixels.
    const auto textSizeAt = [&](double pointSize) {
        const QFontMetricsF metrics(fontAt(pointSize), this);
        double widest = 0;
        for (const QString& line : fitted.lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return QSize(static_cast<int>(std::ceil(widest)),
                     static_cast<int>(std::ceil(metrics.lineSpacing() * fitted.lines.size())));
    };
    const TextFit fit = fitTextToBox(box.size(), font().pointSizeF(), kMinimumClockPointSize, textSizeAt);
    fitted.font = fontAt(fit.pointSize);
    if (fit.elide) {
        const QFontMetrics metrics(fitted.font, this);
        for (QString& line : fitted.lines)
            line = metrics.elidedText(line, Qt::ElideRight, box.width());
    }
    return fitted;
}

void Label::paintEvent(QPaintEvent* event)
{
    if (!fitToWidth_) {
        QLabel::paintEvent(event);
        return;
    }
    // The frame draws the style sheet's box: the all but transparent
    // background that keeps the clock clickable.
    QFrame::paintEvent(event);
    const FittedText fitted = fittedText();
    QPainter painter(this);
    painter.setFont(fitted.font);
    const QRect box = fittedTextBox();
    const int lineHeight = QFontMetrics(fitted.font, this).lineSpacing();
    int y = box.top() + (box.height() - lineHeight * fitted.lines.size()) / 2;
    for (const QString& line : fitted.lines) {
        style()->drawItemText(&painter, QRect(box.left(), y, box.width(), lineHeight), Qt::AlignCenter, palette(),
                              isEnabled(), line, foregroundRole());
        y += lineHeight;
    }
}

void Label::enterEvent(QEvent* event)
{
    const int used = getTextUsedSpaceRect().width();
    showBackground->setStartValue(kFaint);
    showBackground->setEndValue(bgopacity);
    if (fitToWidth_) {
        // Centred lines of a narrow clock: the highlight is the whole clock.
        backgroundwidget->move(0, 0);
        backgroundwidget->resize(size());
    } else if (width() > used) {
        const bool onTheLeft = uses_.settings.isOn(Setting::ClockOnTheLeft);
        backgroundwidget->move(onTheLeft ? 0 : width() - used, 0);
        backgroundwidget->resize(used, height());
    } else {
        diag(QStringLiteral("Background widget is bigger than parent!"));
        backgroundwidget->move(0, 0);
        backgroundwidget->resize(size());
    }
    showBackground->start();
    QLabel::enterEvent(event);
}

void Label::leaveEvent(QEvent* event)
{
    hideBackground->setStartValue(bgopacity);
    hideBackground->setEndValue(kFaint);
    hideBackground->start();
    QLabel::leaveEvent(event);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    window()->setWindowOpacity(0.7);
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    window()->setWindowOpacity(1);
    if (event->button() == Qt::RightButton)
        openMenu();
    else
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void Label::openMenu()
{
    if (!uses_.menu)
        return;
    QPoint cursor;
    try {
        cursor = getMousePos(uses_.platform);
    } catch (const std::exception& e) {
        // Nothing may escape a mouse handler; the menu then opens at x 0.
        diag(QString::fromUtf8(e.what()));
    }
    openMenuAt(cursor.x());
}

void Label::openMenuAtClock()
{
    openMenuAt(window()->x());
}

void Label::openMenuAt(int x)
{
    // The menu is modal: a second request while it is open (Windows sends
    // the Menu key both as a key and as a menu request) has nothing to add.
    if (!uses_.menu || isMenuOpen())
        return;
    const QMenu* menu = uses_.menu->menuWidget();
    const int height = menu->height();
    diag(QString::number(height));
    const QPoint at = menuPosition(QPoint(x, 0), window()->y(), height, menu->screen()->logicalDotsPerInchX());
    // The menu runs its own event loop, in which the clocks may be rebuilt;
    // the count keeps this window from being released until it returns.
    struct MenuOpen {
        explicit MenuOpen(int& count) : count_(count) { ++count_; }
        ~MenuOpen() { --count_; }
        MenuOpen(const MenuOpen&) = delete;
        MenuOpen& operator=(const MenuOpen&) = delete;
        int& count_;
    } open(menuOpen_);
    uses_.menu->execMenu(at);
}

}  // namespace tarnwick
