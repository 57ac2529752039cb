// SPDX-License-Identifier: MIT
#include "tray/MenuStyle.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace tarnwick {

namespace {

using Declarations = std::vector<std::pair<QString, QString>>;

// Builds one line of the sheet, so the selector "QMenu::icon" with padding-left and "10px" gives
// "QMenu::icon { padding-left: 10px; }". Selector and values go in exactly as passed, with no
// escaping, and the declarations keep the order of the vector.
QString rule(const QString& selector, const Declarations& declarations)
{
    QStringList parts;
    for (const auto& [property, value] : declarations)
        parts << property + QStringLiteral(": ") + value + QLatin1Char(';');
    return selector + QStringLiteral(" { ") + parts.join(QLatin1Char(' ')) + QStringLiteral(" }");
}

}  // namespace

int scaledPx(double logicalDpi, int n)
{
    // 96 dots per inch is the scale at which a length keeps its value. The double operand keeps
    // the fraction until the cast: at 120 dpi, 30 gives 37.5 and so 37. Below 96 dpi a length of 1
    // becomes 0, which removes the border and the separator line.
    return static_cast<int>(logicalDpi * n / 96.0);
}

QString menuStyleSheet(bool dark, const std::function<int(int)>& px)
{
    // Holds px by reference, which is enough because every length is turned into text before this
    // function returns. A later change of scale needs a new sheet.
    const auto len = [&px](int n) { return QString::number(px(n)) + QStringLiteral("px"); };
    // Only these differ between the two themes.
    const QString line = dark ? QStringLiteral("rgb(60, 60, 60)") : QStringLiteral("rgb(200, 200, 200)");
    const QString text = dark ? QStringLiteral("white") : QStringLiteral("black");
    const QString background = dark ? QStringLiteral("#262626") : QStringLiteral("#eeeeee");
    // The highlight is also where the keyboard is in the menu: the faintest
    // tint that still stands out 3 : 1 from the menu's background.
    const QString selected = dark ? QStringLiteral("rgba(255, 255, 255, 34%)") : QStringLiteral("rgba(0, 0, 0, 43%)");

    const QString none = QStringLiteral("none");
    const QString transparent = QStringLiteral("transparent");
    // The selected rules repeat the item's box so that the highlight never
    // changes an entry's size; the disabled one keeps the version entry dark.
    const Declarations selectedBox{
        {QStringLiteral("height"), len(30)},       {QStringLiteral("outline"), none},
        {QStringLiteral("border"), none},          {QStringLiteral("padding-right"), len(10)},
        {QStringLiteral("padding-left"), len(10)}, {QStringLiteral("border-radius"), len(4)}};
    Declarations selectedRule{{QStringLiteral("background"), selected}};
    // The box leaves out the margin: a selected entry also matches QMenu::item, so its margin
    // still comes from that rule.
    selectedRule.insert(selectedRule.end(), selectedBox.begin(), selectedBox.end());
    // Two pseudo-states make this rule more specific than the plain selected one, so a disabled
    // entry under the pointer gets the transparent background and no highlight.
    Declarations disabledRule{{QStringLiteral("background"), transparent}};
    disabledRule.insert(disabledRule.end(), selectedBox.begin(), selectedBox.end());

    // The order matters for the first two rules. QWidget also matches the menu itself and is as
    // specific as QMenu, so the later one wins; with QWidget placed after QMenu, the menu would
    // lose its background colour.
    const QStringList rules{
        rule(QStringLiteral("QWidget"), {{QStringLiteral("background-color"), transparent}}),
        rule(QStringLiteral("QMenu"), {{QStringLiteral("border"), len(1) + QStringLiteral(" solid ") + line},
                                       {QStringLiteral("padding"), len(2)},
                                       {QStringLiteral("outline"), QStringLiteral("0px")},
                                       {QStringLiteral("color"), text},
                                       {QStringLiteral("background"), background},
                                       {QStringLiteral("border-radius"), len(8)}}),
        rule(QStringLiteral("QMenu::separator"), {{QStringLiteral("margin"), len(2)},
                                                  {QStringLiteral("height"), len(1)},
                                                  {QStringLiteral("background"), line}}),
        rule(QStringLiteral("QMenu::icon"), {{QStringLiteral("padding-left"), len(10)}}),
        rule(QStringLiteral("QMenu::item"), {{QStringLiteral("height"), len(30)},
                                             {QStringLiteral("border"), none},
                                             {QStringLiteral("background"), transparent},
                                             {QStringLiteral("padding-right"), len(10)},
                                             {QStringLiteral("padding-left"), len(10)},
                                             {QStringLiteral("border-radius"), len(4)},
                                             {QStringLiteral("margin"), len(2)}}),
        rule(QStringLiteral("QMenu::item:selected"), selectedRule),
        rule(QStringLiteral("QMenu::item:selected:disabled"), disabledRule),
    };
    return rules.join(QLatin1Char('\n'));
}

}  // namespace tarnwick
