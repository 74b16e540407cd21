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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fitCanvas();

    RasterCanvas& canvas_;
    bool resizeFrozen_ = false;
    CanvasMouseHandler* mouseHandler_ = nullptr;
    std::function<void(QPainter&)> overlayPainter_;
    std::function<void(const QMouseEvent&)> pointerListener_;
};

} // namespace mivaro
