// SPDX-License-Identifier: MIT
#include "settings_window/RowLayout.h"

#include "settings_window/SettingsScaling.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>

namespace tarnwick {

namespace {

// The height of the wrapped text at a width, never less than one control.
int textHeight(QLabel& text, int width, int atLeast)
{
    // A label measures at no less than its minimum width: the width first.
    text.setFixedWidth(width);
    return std::max(atLeast, text.heightForWidth(width));
}

}  // namespace

int placeTextAndControls(const QWidget& row, QLabel& text, const std::vector<RowControl>& controls, int designReserve)
{
    const auto P = [&row](int n) { return settingsPx(row, n); };
    const int w = row.width();
    const int left = P(60), top = P(10), controlHeight = P(30);
    // Room on one line between the text's start and the right margin;
    // controls may reach further left, to the card's edge.
    const int room = std::max(0, w - left - P(20));
    const int controlRoom = std::max(0, w - P(40));
    text.ensurePolished();

    std::vector<int> widths;
    int extra = 0;
    for (const RowControl& c : controls) {
        const int width = std::min(controlRoom, std::max(P(150), c.neededWidth));
        widths.push_back(width);
        extra += std::max(0, width - P(150));
    }
    const int textWidth = w - P(designReserve) - extra;
    // The longest word must fit on a line.
    // (Scripts that break between any two letters still get a usable width.)
    if (textWidth >= std::max(P(60), longestUnbreakable(text.fontMetrics(), text.text()))) {
        const int height = textHeight(text, textWidth, controlHeight);
        const int rowHeight = P(50) + height - controlHeight;
        text.move(left, top);
        text.setFixedSize(textWidth, height);
        // Offsets in design pixels, scaled as a whole as the design does,
        // then moved left by the extra widths of the controls to the right.
        int designOffset = 20;
        int extraSoFar = 0;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            designOffset += 150;
            extraSoFar += std::max(0, widths[i] - P(150));
            controls[i].widget->move(w - P(designOffset) - extraSoFar, top + (height - controlHeight) / 2);
            controls[i].widget->setFixedSize(widths[i], controlHeight);
            designOffset += 10;
        }
        return rowHeight;
    }

    // Stacked: the text over the whole line, the controls below it.
    const int height = textHeight(text, room, controlHeight);
    text.move(left, top);
    text.setFixedSize(room, height);
    int y = top + height + top;
    int right = w - P(20);
    bool lineEmpty = true;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].widget->isHidden())
            continue;  // a hidden control takes no line; showing it lays the row out again
        if (!lineEmpty && right - widths[i] < P(20)) {
            y += controlHeight + top;
            right = w - P(20);
        }
        controls[i].widget->move(right - widths[i], y);
        controls[i].widget->setFixedSize(widths[i], controlHeight);
        right -= widths[i] + P(10);
        lineEmpty = false;
    }
    return y + controlHeight + top;
}

int buttonWidthFor(const QWidget& row, QPushButton& button)
{
    button.ensurePolished();
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = QRect(0, 0, settingsPx(row, 150), settingsPx(row, 30));
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    int needed = button.fontMetrics().horizontalAdvance(button.text());
    if (!button.icon().isNull())
        needed += button.iconSize().width() + 4;  // the style's gap between icon and text
    return option.rect.width() - contents.width() + needed;
}

int longestUnbreakable(const QFontMetrics& metrics, const QString& text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int longest = 0;
    int start = 0;
    while (breaks.toNextBoundary() != -1) {
        const int end = breaks.position();
        longest = std::max(longest, metrics.horizontalAdvance(text.mid(start, end - start).trimmed()));
        start = end;
    }
    return longest;
}

namespace {

class FontWatch : public QObject {
public:
    FontWatch(QWidget& row, std::function<void()> layOut) : QObject(&row), layOut_(std::move(layOut)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Later, once the child has taken in its new font.
        if (event->type() == QEvent::FontChange)
            QMetaObject::invokeMethod(parent(), layOut_, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> layOut_;
};

}  // namespace

void relayOutOnFontChange(QWidget& row, QWidget& child, std::function<void()> layOut)
{
    child.installEventFilter(new FontWatch(row, std::move(layOut)));
}

}  // namespace tarnwick
