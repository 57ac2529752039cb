// SPDX-License-Identifier: MIT
#include "settings_window/SettingsCheckBox.h"

#include "settings_window/RowLayout.h"
#include "settings_window/SettingsScaling.h"
#include "settings_window/SettingsStyle.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace tarnwick {

namespace {

// A check box whose text wraps at words beside the indicator, as a label
// with word wrap does, so that a long text makes the box taller instead of
// being cut. The whole box, every line of its text included, takes clicks.
class WrappingCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        ensurePolished();
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect = QRect(0, 0, width, fontMetrics().height());
        const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
        const QRect text = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
        const QRect wrapped =
            fontMetrics().boundingRect(QRect(0, 0, std::max(1, text.width()), 1 << 20), textFlags(), option.text);
        return std::max(indicator.height(), wrapped.height());
    }

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString text = option.text;
        // The style draws the indicator; the text is drawn here, wrapped, in
        // the place the style gives it, and so is the focus frame around it.
        option.text.clear();
        painter.drawControl(QStyle::CE_CheckBox, option);
        option.text = text;
        const QRect area = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
        style()->drawItemText(&painter, area, textFlags(), option.palette, isEnabled(), text, foregroundRole());
        if (hasFocus())
            drawFocusFrame(painter, area, text);
    }

private:
    // The style's own focus frame would go around the text that the style
    // was not given; a frame in the text's colour goes around the wrapped
    // text instead, which stands out from the card as much as the text does.
    void drawFocusFrame(QPainter& painter, const QRect& area, const QString& text)
    {
        const int width = settingsPx(*this, 2);
        const QRect used = fontMetrics().boundingRect(area, textFlags(), text);
        const QRect frame = used.adjusted(-2 * width, -width, 2 * width, width).intersected(rect());
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(foregroundRole()), width));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = width / 2.0;  // the pen's whole width inside the frame
        painter.drawRoundedRect(QRectF(frame).adjusted(inset, inset, -inset, -inset), 2 * width, 2 * width);
        painter.restore();
    }

    static int textFlags() { return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic; }
};

}  // namespace

SettingsCheckBox::SettingsCheckBox(const QString& text, QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("stChkBg"));
    checkbox = new WrappingCheckBox(text, this);
    checkbox->setStyleSheet(rowTextSheet());
    checkbox->setObjectName(QStringLiteral("stChk"));
    connect(checkbox, &QCheckBox::stateChanged, this, [this](int state) { emit stateChanged(state == Qt::Checked); });
    relayOutOnFontChange(*this, *checkbox, [this] { layOut(); });
}

void SettingsCheckBox::setChecked(bool checked)
{
    checkbox->setChecked(checked);
}

bool SettingsCheckBox::isChecked() const
{
    return checkbox->isChecked();
}

int SettingsCheckBox::getPx(int n) const
{
    return settingsPx(*this, n);
}

void SettingsCheckBox::resizeEvent(QResizeEvent* event)
{
    layOut();
    QWidget::resizeEvent(event);
}

void SettingsCheckBox::layOut()
{
    // A row too narrow for the longest word at the design's indent moves
    // the box to the left edge of the card.
    int left = getPx(60);
    int boxWidth = qMax(0, width() - getPx(70));
    const int indicator = checkbox->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, checkbox) +
                          checkbox->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, checkbox);
    if (longestUnbreakable(checkbox->fontMetrics(), checkbox->text()) + indicator > boxWidth) {
        left = getPx(25);
        boxWidth = qMax(0, width() - left - getPx(10));
    }
    const int boxHeight = qMax(getPx(30), checkbox->heightForWidth(boxWidth));
    checkbox->move(left, getPx(10));
    checkbox->setFixedSize(boxWidth, boxHeight);
    setFixedHeight(getPx(50) + boxHeight - getPx(30));
}

}  // namespace tarnwick
