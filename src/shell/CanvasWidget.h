#pragma once

#include "platform/CanvasEvents.h"

#include <QWidget>
#include <functional>

class QMouseEvent;
class QPainter;

namespace mivaro {

class RasterCanvas;

// Shows the raster canvas and keeps it the size of the widget, so the canvas fills the main
// window's client area. Growing keeps the picture; the new area shows the background colour.
// Mouse events go unchanged to the tools' handler; the tools say which pixels to show again.
// The view's own gestures stay here: the wheel, and a drag with the middle button or with the
// left one while Space is held, which shows the picture moved until the drag ends.
class CanvasWidget final : public QWidget, public CanvasRepaint {
    Q_OBJECT
public:
    CanvasWidget(RasterCanvas& canvas, QWidget* parent);

    // While a Draw runs the raster must not change size under it: resizes wait until thawed.
    void setResizeFrozen(bool frozen);
    // The receiver of the mouse events; none before the tools exist.
    void setMouseHandler(CanvasMouseHandler* handler) { mouseHandler_ = handler; }

    void showChangedPixels(const PixelRect& area) override;

    // Paints what is not part of the drawing (analysis markers) over the canvas image; a
    // Redraw and an export never see it.
    void setOverlayPainter(std::function<void(QPainter&)> painter) {
        overlayPainter_ = std::move(painter);
    }
    // Told of every pointer move over the canvas, after the tools (tracing follows it).
    void setPointerListener(std::function<void(const QMouseEvent&)> listener) {
        pointerListener_ = std::move(listener);
    }

    QSize sizeHint() const override;

    // Where the picture shows while a pan drag is under way; (0, 0) otherwise.
    QPoint panOffset() const { return panOffset_; }

signals:
    // The pointer moved over the canvas, or left it.
    void pointerMoved(CanvasPoint point);
    void pointerLeft();
    // The wheel turned by `angleDelta` (120 a notch, away from the user positive) at `point`.
    void wheelTurned(CanvasPoint point, int angleDelta);
    // A pan drag ended, having moved the picture by (dx, dy) pixels.
    void panned(int dx, int dy);
    // The canvas took the widget's new size.
    void canvasResized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void fitCanvas();
    void endPan(QPoint position);

    RasterCanvas& canvas_;
    bool resizeFrozen_ = false;
    CanvasMouseHandler* mouseHandler_ = nullptr;
    bool spaceHeld_ = false;
    Qt::MouseButton panButton_ = Qt::NoButton;
    QPoint panStart_;
    QPoint panOffset_;
    std::function<void(QPainter&)> overlayPainter_;
    std::function<void(const QMouseEvent&)> pointerListener_;
};

} // namespace mivaro
