// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QVariantAnimation;

namespace tarnwick {

class Platform;
class ProgramMenu;
class Settings;

// What a clock's text uses.
struct LabelUses {
    // The program's menu, which a right click opens; null until start-up
    // has made it (and in tests that need none), so it is read at each click.
    ProgramMenu* const& menu;
    // The cursor, where the menu opens.
    Platform& platform;
    // ClockOnTheLeft: the side of the clock the highlight sits on.
    const Settings& settings;
};

// The text of a clock window. It lights up under the mouse behind the part
// of the text in use, dims the window while a button is held, opens the
// program's menu just above the clock on a right click, and emits `clicked`
// for any other button (the window answers with Win+N).
class Label : public QLabel {
    Q_OBJECT
public:
    Label(LabelUses uses, const QString& text, QWidget* parent);

    // The hover highlight, drawn over the label's own content.
    QWidget* backgroundwidget = nullptr;
    // The highlight colour as "r, g, b": white in both themes.
    QString color = QStringLiteral("255, 255, 255");
    // The highlight's full strength; the window's theme sets it.
    double bgopacity = 0.1;
    QVariantAnimation* showBackground = nullptr;
    QVariantAnimation* hideBackground = nullptr;

    // The rectangle the text uses; only its width matters: the advance of
    // the whole text as one line in the label's font.
    QRect getTextUsedSpaceRect() const;

    // On a bar along the left or right edge, a few dozen pixels wide, the
    // label draws each line of its text centred on its own, in the largest
    // size down to the readable minimum at which the lines fit its width,
    // and elides a line still too wide rather than cutting it mid-glyph.
    void setFitToWidth(bool fit);
    bool fitsToWidth() const { return fitToWidth_; }
    // What the label draws when it fits its text to its width.
    struct FittedText {
        QFont font;
        QStringList lines;
    };
    FittedText fittedText() const;
    // Where a fitted text goes: the contents rectangle, with the smaller of
    // its two side insets on both sides, as the lines are centred.
    QRect fittedTextBox() const;

    // The highlight's style sheet at strength v: the background at half of
    // it under a one-pixel top line at full strength.
    static QString highlightStyleSheet(const QString& color, double v);
    // Where the menu opens for a right click: at the cursor's x, its bottom
    // on the window's top edge. A menu that was never shown reports Qt's
    // default height of 480, which says nothing; 220 design pixels stand in.
    static QPoint menuPosition(const QPoint& cursor, int windowY, int menuHeight, double menuLogicalDpi);
    // The clock's font families, first choice first, on a Windows build
    // (nothing on other systems). GDI knows Windows 11's variable face only
    // by the names of its optical sizes; Windows 10 has Segoe UI. Gulim
    // covers Korean where the first choice has no Hangul.
    static QStringList clockFontFamilies(std::optional<std::uint32_t> windowsBuild);
    // A right click is waiting for the menu to close: the window must stay
    // until it has returned.
    bool isMenuOpen() const { return menuOpen_ > 0; }
    // Opens the menu for the keyboard: at the clock's left edge, its bottom on
    // the window's top edge, as a right click there would.
    void openMenuAtClock();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void openMenu();
    void openMenuAt(int x);

    LabelUses uses_;
    int menuOpen_ = 0;
    bool fitToWidth_ = false;
};

}  // namespace tarnwick
