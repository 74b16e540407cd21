/*
 * Draws a filled dot centred in the widget in the palette's text colour, with its diameter clamped
 * to between 1 and MostShown pixels; the fixed size from sizeHint leaves one pixel of margin on
 * each side of the largest dot.
 */
#include "tools/ThicknessPreview.h"

#include <QPainter>
#include <algorithm>

namespace mivaro {

ThicknessPreview::ThicknessPreview(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
}

void ThicknessPreview::setDiameter(int diameter) {
    // An unchanged diameter returns early and schedules no repaint.
    if (diameter == diameter_)
        return;
    diameter_ = diameter;
    update();
}

void ThicknessPreview::paintEvent(QPaintEvent*) {
    const int shown = std::clamp(diameter_, 1, MostShown);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().windowText());
    const QRectF dot((width() - shown) / 2.0, (height() - shown) / 2.0, shown, shown);
    painter.drawEllipse(dot);
}

} // namespace mivaro
