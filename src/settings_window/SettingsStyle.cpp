// SPDX-License-Identifier: MIT
#include "settings_window/SettingsStyle.h"

#include "settings_window/ColourContrast.h"

namespace tarnwick {

// Bare declarations have no selector, so Qt applies them to the widget they are set on and to its
// children. Points follow the logical DPI by themselves and need no scaling here.
QString titleTextSheet(int points)
{
    return QStringLiteral("font-size: %1pt;background: none;font-family: \"Segoe UI Variable Display\";").arg(points);
}

QString titleIconSheet()
{
    return QStringLiteral("padding: 3px;background: none;");
}

QString rowTextSheet()
{
    return QStringLiteral("font-size: 9pt;background: none;font-family: \"Segoe UI Variable Text\";font-weight: 450;");
}

// Unlike rowTextSheet() this sets no background: declared on the control itself, it would win over
// the fill that darkSheet() and lightSheet() give buttons and the list.
QString rowControlSheet()
{
    return QStringLiteral("font-size: 9pt;font-family: \"Segoe UI Variable Text\";font-weight: 450;");
}

// SettingsWindow::fitHeading() calls this with sizes from 25 down to 8 and sets the result only
// when it differs from the heading's present sheet. Equal sizes must therefore give equal text, or
// the sheet would be set, and a layout asked for, again and again.
QString windowTitleSheet(int points)
{
    return QStringLiteral("font-size: %1pt;font-family: \"Segoe UI Variable Text\";font-weight: 450;").arg(points);
}

QString squareCornersSheet()
{
    // The id selector keeps the rule on the row named stBtn, so a child with another name is left
    // alone. Set on the row itself, it wins over the rounded bottom corners that cards() writes
    // for #stBtn.
    return QStringLiteral(
        "QWidget#stBtn{border-bottom-left-radius: 0px;border-bottom-right-radius: 0px;border-bottom: 0px;}");
}

// The radius is written unscaled, so the caller scales it first: SettingsWindow passes getPx(6),
// which at 144 DPI is 9 and gives "9px" for both corners.
QString lastCheckRowSheet(int radiusPx)
{
    const QString r = QString::number(radiusPx) + QStringLiteral("px");
    return QStringLiteral("QWidget#stChkBg{border-bottom-left-radius: ") + r +
           QStringLiteral(";border-bottom-right-radius: ") + r + QStringLiteral(";border-bottom: 1px;}");
}

namespace {

// Writes one rule per line: "selector { a: b; c: d; }".
class SheetWriter {
public:
    // Keeps a reference, not a copy, so the SheetInput has to outlive the writer. Its px must hold
    // a function, since P() calls it and an empty std::function throws std::bad_function_call.
    explicit SheetWriter(const SheetInput& in) : in_(in) {}

    // A length drawn at 96 DPI, in the window's scale: P(6) is "9px" at 144 DPI.
    QString P(int n) const { return QString::number(in_.px(n)) + QStringLiteral("px"); }
    // An accent colour by palette position; a short palette gives black
    // rather than a broken rule.
    QString A(int i) const
    {
        return QStringLiteral("rgb(") + in_.accent.value(i, QStringLiteral("0,0,0")) + QStringLiteral(")");
    }
    static QString url(const QString& path) { return QStringLiteral("url(\"") + path + QStringLiteral("\")"); }

    void rule(const QString& selector, const QStringList& declarations)
    {
        // Declarations come without a semicolon, which is added here: "X" with {"a: 1", "b: 2"}
        // appends "X { a: 1; b: 2; }" and a line end. The order of calls counts, because between
        // selectors of equal weight the later rule wins.
        text_ += selector + QStringLiteral(" { ") + declarations.join(QStringLiteral("; ")) + QStringLiteral("; }\n");
    }
    const QString& text() const { return text_; }

    const SheetInput& in() const { return in_; }

private:
    const SheetInput& in_;
    QString text_;
};

// Rules the two themes share, in their places in the sheet.
void indicatorSize(SheetWriter& s)
{
    // No state is named, so this size holds for the ticked and the empty box alike; the rules for
    // those states leave it out.
    s.rule(QStringLiteral("#stChk::indicator"), {"height: " + s.P(20), "width: " + s.P(20)});
}

void dropDown(SheetWriter& s)
{
    // SettingsComboBox::listWidth() asks the style how much of the box is left for text, so this
    // width, like the padding and border of #stCmbbx, also decides how wide the box is laid out.
    s.rule(QStringLiteral("#stCmbbx::drop-down"),
           {"subcontrol-origin: padding", "subcontrol-position: top right", "padding: " + s.P(5),
            "border-radius: " + s.P(6), "border: none", "width: " + s.P(30)});
    s.rule(QStringLiteral("#stCmbbx::down-arrow"),
           {"image: " + SheetWriter::url(s.in().downArrowIcon), "height: " + s.P(8), "width: " + s.P(8)});
}

void listItem(SheetWriter& s)
{
    s.rule(QStringLiteral("#stCmbbx QAbstractItemView::item"),
           {"height: " + s.P(30), "border: none", "padding-left: " + s.P(10), "border-radius: " + s.P(4)});
}

void scrollBarEnds(SheetWriter& s)
{
    // Zero height takes away the buttons at both ends, so the handle has the whole track to run
    // in.
    s.rule(QStringLiteral("QScrollBar::add-line:vertical"),
           {"height: 0", "subcontrol-position: bottom", "subcontrol-origin: margin"});
    s.rule(QStringLiteral("QScrollBar::sub-line:vertical"),
           {"height: 0", "subcontrol-position: top", "subcontrol-origin: margin"});
    s.rule(QStringLiteral("QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical"), {"background: none"});
    s.rule(QStringLiteral("QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical"), {"background: none"});
}

const QString darkFocus = QStringLiteral("#ffffff");
const QString lightFocus = QStringLiteral("#000000");

// The keyboard focus mark: a ring twice as wide as a control's edge, in the
// theme's strongest colour, so that the focused control stands out from its
// unfocused look by far more than 3 : 1 in both themes. Each rule comes
// after the hover rule of its control, so a focused control under the mouse
// keeps its mark.
QString focusRing(const SheetWriter& s, const QString& colour)
{
    // Edge and ring are truncated separately, so their ratio varies with the scale: at 144 DPI the
    // edge P(1) is 1px and the ring P(2) is 3px.
    return "border: " + s.P(2) + " solid " + colour;
}

void indicatorFocus(SheetWriter& s, const QString& colour)
{
    // The state rules set borders of their own, and a selector weighs more with each pseudo-state
    // it names. Naming ticked, empty and hover together with focus keeps the ring on top in all
    // four cases. Only the border is set, so fill and tick stay.
    s.rule(QStringLiteral("#stChk::indicator:unchecked:focus, #stChk::indicator:unchecked:hover:focus, "
                          "#stChk::indicator:checked:focus, #stChk::indicator:checked:hover:focus"),
           {focusRing(s, colour)});
}

// The restart button's text on its accent fill: black or white, whichever
// reads better on the accent of the moment (a light accent takes black).
QString accentText(const SheetWriter& s, int i)
{
    // The index has to be that of the fill in the same rule. The black fallback matches the one in
    // A(), so the text suits the colour really drawn even when the palette is short.
    return "color: " + textColourOn(s.in().accent.value(i, QStringLiteral("0,0,0")));
}

// The number box of a row, drawn like the language list: a field, its
// edge, and the one side of the edge that the theme shades.
struct FieldColours {
    QString field, edge, shadedSide, shade;
};

void spinBox(SheetWriter& s, const FieldColours& c, const QString& focus)
{
    s.rule(QStringLiteral("#stSpin"),
           {"background-color: " + c.field, "border-radius: " + s.P(6), "border: " + s.P(1) + " solid " + c.edge,
            "height: " + s.P(25), "padding-left: " + s.P(10), c.shadedSide + ": " + s.P(1) + " solid " + c.shade});
    s.rule(QStringLiteral("#stSpin:focus"), {focusRing(s, focus)});
}

// The card look of titles, rows and check-box rows, in one theme's colours.
struct CardColours {
    // The first two are colours, but titleBottom is a whole border-bottom value such as "0px". The
    // themes fill the struct by position and all three are strings, so a changed order would still
    // compile.
    QString card, border, titleBottom;
};

// Makes a card out of separate widgets stacked without a gap: rows have no top or bottom margin
// and no bottom border, so the top border of the next row divides the two. Order inside a list
// matters, since margin, padding and border set all four sides and the single-side declarations
// after them make the exceptions.
void cards(SheetWriter& s, const CardColours& c)
{
    s.rule(QStringLiteral("#title"),
           {"background-color: " + c.card, "margin: " + s.P(10), "margin-bottom: 0px", "padding-left: " + s.P(20),
            "padding-top: " + s.P(15), "padding-bottom: " + s.P(15), "border: " + s.P(1) + " solid " + c.border,
            "border-bottom: " + c.titleBottom, "font-size: 13pt", "border-radius: " + s.P(6)});
    s.rule(QStringLiteral("#subtitleLabel"),
           {"background-color: " + c.card, "margin: " + s.P(10), "margin-bottom: 0px", "padding-left: " + s.P(20),
            "padding-top: " + s.P(15), "padding-bottom: " + s.P(15), "border: " + s.P(1) + " solid " + c.border,
            "border-bottom: 0px", "font-size: 13pt", "border-top-left-radius: " + s.P(6),
            "border-top-right-radius: " + s.P(6)});
    s.rule(QStringLiteral("#StLbl"),
           {"padding: 0px", "background-color: " + c.card, "margin: 0px", "border: none", "font-size: " + s.P(11)});
    // Rounded at the bottom by default, which suits the row that ends a card; SettingsWindow puts
    // squareCornersSheet() on the button rows that have another below.
    s.rule(QStringLiteral("#stBtn"),
           {"background-color: " + c.card, "margin: " + s.P(10), "margin-bottom: 0px", "margin-top: 0px",
            "border: " + s.P(1) + " solid " + c.border, "border-bottom: 0px", "border-bottom-left-radius: " + s.P(6),
            "border-bottom-right-radius: " + s.P(6)});
    s.rule(QStringLiteral("#stChkBg"),
           {"padding: " + s.P(15), "padding-left: " + s.P(45), "background-color: " + c.card, "margin: " + s.P(10),
            "margin-bottom: 0px", "margin-top: 0px", "border: " + s.P(1) + " solid " + c.border, "border-bottom: 0px"});
}

}  // namespace

QString darkSheet(const SheetInput& in)
{
    SheetWriter s(in);
    s.rule(QStringLiteral("#background, QScrollArea, QMessageBox"), {"color: white", "background-color: #212121"});
    s.rule(QStringLiteral("*"), {"color: #dddddd", "font-size: 8pt"});
    s.rule(QStringLiteral("QPushButton"),
           {"width: 100px", "background-color: #363636", "border-radius: " + s.P(6),
            "border: " + s.P(1) + " solid #393939", "height: " + s.P(25), "border-top: " + s.P(1) + " solid #404040"});
    s.rule(QStringLiteral("QPushButton:hover"),
           {"background-color: #393939", "border-radius: " + s.P(6), "border: " + s.P(1) + " solid #414141",
            "height: " + s.P(25), "border-top: " + s.P(1) + " solid #454545"});
    s.rule(QStringLiteral("QPushButton:focus"), {focusRing(s, darkFocus)});
    s.rule(QStringLiteral("#AccentButton"),
           {"background-color: " + s.A(3), "border-color: " + s.A(2), "border-top-color: " + s.A(1), accentText(s, 3)});
    s.rule(QStringLiteral("#AccentButton:hover"),
           {"background-color: " + s.A(2), "border-color: " + s.A(1), "border-top-color: " + s.A(1), accentText(s, 2)});
    s.rule(QStringLiteral("#AccentButton:focus"), {focusRing(s, darkFocus)});
    cards(s, {QStringLiteral("#303030"), QStringLiteral("#1c1c1c"), QStringLiteral("0px")});
    indicatorSize(s);
    // The edge of an empty box stands out 3 : 1 from the card around it.
    s.rule(QStringLiteral("#stChk::indicator:unchecked"),
           {"background-color: #252525", "border: " + s.P(1) + " solid #797979", "border-radius: " + s.P(6)});
    s.rule(QStringLiteral("#stChk::indicator:unchecked:hover"),
           {"background-color: #2a2a2a", "border: " + s.P(1) + " solid #797979", "border-radius: " + s.P(6)});
    s.rule(QStringLiteral("#stChk::indicator:checked"),
           {"border: " + s.P(1) + " solid #444444", "background-color: " + s.A(1), "border-radius: " + s.P(6),
            "image: " + SheetWriter::url(in.tickIcon)});
    s.rule(QStringLiteral("#stChk::indicator:checked:hover"),
           {"border: " + s.P(1) + " solid #444444", "background-color: " + s.A(2), "border-radius: " + s.P(6),
            "image: " + SheetWriter::url(in.tickIcon)});
    indicatorFocus(s, darkFocus);
    s.rule(QStringLiteral("#stCmbbx"), {"width: 100px", "background-color: #363636", "border-radius: " + s.P(6),
                                        "border: " + s.P(1) + " solid #393939", "height: " + s.P(25),
                                        "padding-left: " + s.P(10), "border-top: " + s.P(1) + " solid #404040"});
    s.rule(QStringLiteral("#stCmbbx:hover"),
           {"background-color: #393939", "border-radius: " + s.P(6), "border: " + s.P(1) + " solid #414141",
            "height: " + s.P(25), "padding-left: " + s.P(10), "border-top: " + s.P(1) + " solid #454545"});
    s.rule(QStringLiteral("#stCmbbx:focus"), {focusRing(s, darkFocus)});
    spinBox(
        s,
        {QStringLiteral("#363636"), QStringLiteral("#393939"), QStringLiteral("border-top"), QStringLiteral("#404040")},
        darkFocus);
    dropDown(s);
    s.rule(QStringLiteral("#stCmbbx QAbstractItemView"),
           {"border: " + s.P(1) + " solid #1c1c1c", "padding: " + s.P(4), "outline: 0px", "padding-right: 0px",
            "background-color: #303030", "border-radius: " + s.P(8)});
    listItem(s);
    s.rule(QStringLiteral("#stCmbbx QAbstractItemView::item:selected"),
           {"background-color: #4c4c4c", "height: " + s.P(30), "outline: none", "border: none",
            "padding-left: " + s.P(10), "border-radius: " + s.P(4)});
    s.rule(QStringLiteral("QScrollBar:vertical"), {"background: #303030", "margin: " + s.P(4), "width: " + s.P(20),
                                                   "border: none", "border-radius: " + s.P(5)});
    s.rule(QStringLiteral("QScrollBar::handle:vertical"),
           {"margin: " + s.P(3), "border-radius: " + s.P(3), "background: #505050"});
    s.rule(QStringLiteral("QScrollBar::handle:vertical:hover"),
           {"margin: " + s.P(3), "border-radius: " + s.P(3), "background: #808080"});
    scrollBarEnds(s);
    return s.text();
}

QString lightSheet(const SheetInput& in)
{
    SheetWriter s(in);
    s.rule(QStringLiteral("#background"), {"color: white"});
    s.rule(QStringLiteral("*"), {"background-color: #eeeeee", "color: #000000", "font-size: 8pt"});
    s.rule(QStringLiteral("QPushButton"), {"width: 100px", "background-color: #ffffff", "border-radius: " + s.P(6),
                                           "border: " + s.P(1) + " solid #dddddd", "height: " + s.P(25),
                                           "border-bottom: " + s.P(1) + " solid #cccccc"});
    s.rule(QStringLiteral("QPushButton:hover"),
           {"background-color: #f6f6f6", "border-radius: " + s.P(6), "border: " + s.P(1) + " solid #dddddd",
            "height: " + s.P(25), "border-bottom: " + s.P(1) + " solid #cccccc"});
    s.rule(QStringLiteral("QPushButton:focus"), {focusRing(s, lightFocus)});
    s.rule(QStringLiteral("#AccentButton"), {"background-color: " + s.A(3), "border-color: " + s.A(4),
                                             "border-bottom-color: " + s.A(5), accentText(s, 3)});
    s.rule(QStringLiteral("#AccentButton:hover"), {"background-color: " + s.A(2), "border-color: " + s.A(3),
                                                   accentText(s, 2), "border-bottom-color: " + s.A(3)});
    s.rule(QStringLiteral("#AccentButton:focus"), {focusRing(s, lightFocus)});
    cards(s, {QStringLiteral("#ffffff"), QStringLiteral("#dddddd"), QStringLiteral("1px")});
    indicatorSize(s);
    s.rule(QStringLiteral("#stChk::indicator:unchecked"),
           {"background-color: #ffffff", "border: " + s.P(1) + " solid #949494", "border-radius: " + s.P(6)});
    s.rule(QStringLiteral("#stChk::indicator:unchecked:hover"),
           {"background-color: #eeeeee", "border: " + s.P(1) + " solid #949494", "border-radius: " + s.P(6)});
    s.rule(QStringLiteral("#stChk::indicator:checked"),
           {"border: 0px solid #bbbbbb", "background-color: " + s.A(4), "border-radius: " + s.P(5),
            "image: " + SheetWriter::url(in.tickIcon)});
    s.rule(QStringLiteral("#stChk::indicator:checked:hover"),
           {"border: 0px solid #bbbbbb", "background-color: " + s.A(3), "border-radius: " + s.P(5),
            "image: " + SheetWriter::url(in.tickIcon)});
    indicatorFocus(s, lightFocus);
    s.rule(QStringLiteral("#stCmbbx"), {"width: 100px", "background-color: #ffffff", "border-radius: " + s.P(6),
                                        "border: " + s.P(1) + " solid #dddddd", "height: " + s.P(25),
                                        "padding-left: " + s.P(10), "border-bottom: " + s.P(1) + " solid #cccccc"});
    s.rule(QStringLiteral("#stCmbbx:hover"),
           {"background-color: #f6f6f6", "border-radius: " + s.P(6), "border: " + s.P(1) + " solid #dddddd",
            "height: " + s.P(25), "padding-left: " + s.P(10), "border-bottom: " + s.P(1) + " solid #cccccc"});
    s.rule(QStringLiteral("#stCmbbx:focus"), {focusRing(s, lightFocus)});
    spinBox(s,
            {QStringLiteral("#ffffff"), QStringLiteral("#dddddd"), QStringLiteral("border-bottom"),
             QStringLiteral("#cccccc")},
            lightFocus);
    dropDown(s);
    s.rule(QStringLiteral("#stCmbbx QAbstractItemView"),
           {"border: " + s.P(1) + " solid #dddddd", "padding: " + s.P(4), "outline: 0px", "background-color: #ffffff",
            "border-radius: " + s.P(8)});
    listItem(s);
    s.rule(QStringLiteral("#stCmbbx QAbstractItemView::item:selected"),
           {"background-color: #eeeeee", "height: " + s.P(30), "outline: none", "color: black", "border: none",
            "padding-left: " + s.P(10), "border-radius: " + s.P(4)});
    s.rule(QStringLiteral("QScrollBar:vertical"), {"background: #ffffff", "margin: " + s.P(4), "width: " + s.P(20),
                                                   "border: none", "border-radius: " + s.P(5)});
    s.rule(QStringLiteral("QScrollBar::handle:vertical"),
           {"margin: " + s.P(3), "border-radius: " + s.P(3), "background: #dddddd"});
    s.rule(QStringLiteral("QScrollBar::handle:vertical:hover"),
           {"margin: " + s.P(3), "border-radius: " + s.P(3), "background: #bbbbbb"});
    scrollBarEnds(s);
    return s.text();
}

}  // namespace tarnwick
