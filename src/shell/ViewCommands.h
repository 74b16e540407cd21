#pragma once

#include "platform/CanvasEvents.h"
#include "render/ViewNavigation.h"

#include <QMetaObject>
#include <functional>
#include <vector>

class QLabel;

namespace mivaro {

class CanvasWidget;
class CoordinateMapper;
class DrawController;
struct DocumentSettings;

// Zooming and panning the canvas, and the coordinate readout in the status bar's second part.
// Every change of the view goes through `apply`; the arithmetic is ViewNavigation's. Wheel
// notches that arrive while a Draw runs are added up and applied as one step when it ends.
class ViewCommands {
public:
    struct Hooks {
        // Changes the view and redraws.
        std::function<void(const ViewPlacement&)> apply;
        // The view "原始大小" returns to.
        std::function<ViewPlacement()> originalView;
    };

    ViewCommands(CanvasWidget& canvasWidget, const CoordinateMapper& mapper,
                 const DocumentSettings& settings, DrawController& draws, QLabel& readout,
                 Hooks hooks);
    ~ViewCommands();
    ViewCommands(const ViewCommands&) = delete;
    ViewCommands& operator=(const ViewCommands&) = delete;

    // "放大" and "缩小": one step about the canvas centre.
    void zoomIn();
    void zoomOut();
    // "原始大小".
    void originalSize();

private:
    void wheelTurned(CanvasPoint point, int angleDelta);
    void panned(int dx, int dy);
    void drawFinished();
    void zoom(ScreenPoint pointer, int notches);
    void showReadout(CanvasPoint point);
    ScreenPoint centre() const;

    CanvasWidget& canvasWidget_;
    const CoordinateMapper& mapper_;
    const DocumentSettings& settings_;
    DrawController& draws_;
    QLabel& readout_;
    Hooks hooks_;
    WheelNotches wheel_;
    int queuedNotches_ = 0;
    CanvasPoint queuedAt_;
    bool pointerInside_ = false;
    CanvasPoint pointer_;
    std::vector<QMetaObject::Connection> connections_;
};

} // namespace mivaro
