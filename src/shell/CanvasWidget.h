#pragma once

#include <QWidget>

namespace mivaro {

class RasterCanvas;

// Shows the raster canvas and keeps it the size of the widget, so the canvas fills the main
// window's client area. Growing keeps the picture; the new area shows the background colour.
class CanvasWidget final : public QWidget {
    Q_OBJECT
public:
    CanvasWidget(RasterCanvas& canvas, QWidget* parent);

    // While a Draw runs the raster must not change size under it: resizes wait until thawed.
    void setResizeFrozen(bool frozen);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitCanvas();

    RasterCanvas& canvas_;
    bool resizeFrozen_ = false;
};

} // namespace mivaro
