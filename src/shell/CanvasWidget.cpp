#include "shell/CanvasWidget.h"

#include "platform/RasterCanvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace mivaro {

CanvasWidget::CanvasWidget(RasterCanvas& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(1, 1);
}

QSize CanvasWidget::sizeHint() const {
    return {canvas_.width(), canvas_.height()};
}

void CanvasWidget::setResizeFrozen(bool frozen) {
    resizeFrozen_ = frozen;
    if (!frozen)
        fitCanvas();
}

void CanvasWidget::fitCanvas() {
    if (canvas_.width() != width() || canvas_.height() != height()) {
        canvas_.resize(width(), height());
        update();
    }
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage& image = canvas_.image();
    painter.drawImage(event->rect().topLeft(), image, event->rect());
    const QRegion outside = QRegion(event->rect()) - QRegion(image.rect());
    for (const QRect& rect : outside)
        painter.fillRect(rect, palette().window());
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
    if (!resizeFrozen_)
        fitCanvas();
}

} // namespace mivaro
