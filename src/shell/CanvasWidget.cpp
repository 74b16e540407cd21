#include "shell/CanvasWidget.h"

#include "platform/RasterCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace mivaro {
namespace {

CanvasPoint PointOf(const QMouseEvent& event) {
    const QPointF position = event.position();
    return {int(std::floor(position.x())), int(std::floor(position.y()))};
}

} // namespace

CanvasWidget::CanvasWidget(RasterCanvas& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(1, 1);
    // Pointer moves without a button held feed the design window's colour and position.
    setMouseTracking(true);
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
    if (overlayPainter_)
        overlayPainter_(painter);
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
    if (!resizeFrozen_)
        fitCanvas();
}

void CanvasWidget::showChangedPixels(const PixelRect& area) {
    const PixelRect visible = area.intersected({0, 0, width(), height()});
    if (!visible.empty())
        update(visible.left, visible.top, visible.right - visible.left,
               visible.bottom - visible.top);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    if (mouseHandler_ && event->button() == Qt::LeftButton)
        mouseHandler_->pressed(PointOf(*event));
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    if (mouseHandler_)
        mouseHandler_->moved(PointOf(*event));
    if (pointerListener_)
        pointerListener_(*event);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (mouseHandler_ && event->button() == Qt::LeftButton)
        mouseHandler_->released(PointOf(*event));
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!mouseHandler_ || event->button() != Qt::LeftButton)
        return;
    // The second press of a double click is a press as well as the double click.
    const CanvasPoint point = PointOf(*event);
    mouseHandler_->pressed(point);
    mouseHandler_->doubleClicked(point);
}

} // namespace mivaro
