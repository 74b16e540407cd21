/*
 * Paints the two lines last given to showAxes in black on white, at the fixed preview size; ends
 * beyond the edges are clipped by the painter.
 */
#include "settings/AxisPreviewWidget.h"

#include <QPainter>

namespace mivaro {

AxisPreviewWidget::AxisPreviewWidget(QWidget* parent) : QWidget(parent) {
    setFixedSize(AdvancedSettings::PreviewSize, AdvancedSettings::PreviewSize);
}

void AxisPreviewWidget::showAxes(const AxisPreview& axes) {
    // update schedules a repaint rather than painting immediately.
    axes_ = axes;
    update();
}

void AxisPreviewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    for (const PreviewLine& line : {axes_.xAxis, axes_.yAxis})
        painter.drawLine(line.x1, line.y1, line.x2, line.y2);
}

} // namespace mivaro
