#include "shell/CanvasWidget.h"

#include "platform/ColourConversion.h"
#include "platform/RasterCanvas.h"

#include <QApplication>
#include <QKeyEvent>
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
    setAccessibleName(tr("画布"));
    // Pointer moves without a button held feed the design window's colour and position.
    setMouseTracking(true);
    // Space counts wherever the focus is, so that a pan starts without clicking the canvas first.
    qApp->installEventFilter(this);
}

bool CanvasWidget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && !key->isAutoRepeat())
            spaceHeld_ = event->type() == QEvent::KeyPress;
        break;
    }
    case QEvent::ApplicationDeactivate:
        // The release would go to another program.
        spaceHeld_ = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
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
        emit canvasResized();
    }
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage& image = canvas_.image();
    if (!panOffset_.isNull()) {
        // The picture moved with the drag; what it uncovers shows the background until the
        // Redraw at the drag's end.
        const QRect moved = image.rect().translated(panOffset_);
        painter.drawImage(moved.topLeft(), image);
        const QColor background = ToQColor(canvas_.backgroundColour());
        for (const QRect& rect : QRegion(event->rect()) - QRegion(moved))
            painter.fillRect(rect, background);
        return;
    }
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
    // A pan starts only with no other button held, so it never cuts into a tool's drag.
    const bool middlePan =
        event->button() == Qt::MiddleButton && event->buttons() == Qt::MiddleButton;
    const bool spacePan =
        event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton && spaceHeld_;
    if (panButton_ == Qt::NoButton && (middlePan || spacePan)) {
        panButton_ = event->button();
        panStart_ = event->position().toPoint();
        panOffset_ = {};
        return;
    }
    if (panButton_ != Qt::NoButton)
        return;
    if (mouseHandler_ && event->button() == Qt::LeftButton)
        mouseHandler_->pressed(PointOf(*event));
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    const CanvasPoint point = PointOf(*event);
    if (panButton_ != Qt::NoButton) {
        panOffset_ = event->position().toPoint() - panStart_;
        update();
    } else if (mouseHandler_) {
        mouseHandler_->moved(point);
    }
    if (!rect().contains(point.x, point.y)) {
        emit pointerLeft();
    } else {
        // During a pan the point under the pointer is the one that was dragged there.
        emit pointerMoved({point.x - panOffset_.x(), point.y - panOffset_.y()});
    }
    // After the readout, so that a trace's text takes its place.
    if (pointerListener_ && panButton_ == Qt::NoButton)
        pointerListener_(*event);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (panButton_ != Qt::NoButton) {
        if (event->button() == panButton_)
            endPan(event->position().toPoint());
        return;
    }
    if (mouseHandler_ && event->button() == Qt::LeftButton)
        mouseHandler_->released(PointOf(*event));
}

void CanvasWidget::endPan(QPoint position) {
    const QPoint offset = position - panStart_;
    panButton_ = Qt::NoButton;
    // The Redraw that follows paints the moved picture itself.
    panOffset_ = {};
    update();
    if (!offset.isNull())
        emit panned(offset.x(), offset.y());
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    const QPointF position = event->position();
    const int delta = event->angleDelta().y();
    if (delta != 0)
        emit wheelTurned({int(std::floor(position.x())), int(std::floor(position.y()))}, delta);
    event->accept();
}

void CanvasWidget::leaveEvent(QEvent* event) {
    if (panButton_ == Qt::NoButton)
        emit pointerLeft();
    QWidget::leaveEvent(event);
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton || spaceHeld_ || panButton_ != Qt::NoButton) {
        mousePressEvent(event);
        return;
    }
    if (!mouseHandler_ || event->button() != Qt::LeftButton)
        return;
    // The second press of a double click is a press as well as the double click.
    const CanvasPoint point = PointOf(*event);
    mouseHandler_->pressed(point);
    mouseHandler_->doubleClicked(point);
}

} // namespace mivaro
