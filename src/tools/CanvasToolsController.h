#pragma once

#include "platform/CanvasEvents.h"
#include "tools/CanvasTools.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace mivaro {

class DesignWindow;
class InPlaceTextBox;
class PlacementBox;
struct WindowContext;

// Connects the canvas widget to the canvas tools: forwards its mouse events, runs the two
// stroke clocks, reads the pointer and the Shift key for them, and keeps the in-place text box
// and the picture placement's rubber band on the canvas.
class CanvasToolsController final : public QObject,
                                    public CanvasMouseHandler,
                                    private CanvasToolHost {
    Q_OBJECT
public:
    // `colourPicked` shows a picked colour in the colour selection window (when it is shown).
    CanvasToolsController(QWidget& canvasWidget, WindowContext& context, ToolTargets targets,
                          DesignWindow& design, std::function<void(int, int)> colourPicked);
    ~CanvasToolsController() override;

    void pressed(CanvasPoint point) override { tools_.pressed(point); }
    void moved(CanvasPoint point) override { tools_.moved(point); }
    void released(CanvasPoint point) override { tools_.released(point); }
    void doubleClicked(CanvasPoint point) override { tools_.doubleClicked(point); }

    CanvasTools& tools() { return tools_; }
    QTimer& clock(StrokeKind stroke) {
        return stroke == StrokeKind::Pencil ? pencilClock_ : eraserClock_;
    }

private:
    CanvasPoint pointerPosition() const override;
    void startClock(StrokeKind stroke) override { clock(stroke).start(); }
    void stopClock(StrokeKind stroke) override { clock(stroke).stop(); }
    bool shiftAlone() const override;

    QWidget& canvasWidget_;
    QTimer pencilClock_;
    QTimer eraserClock_;
    CanvasTools tools_;
    QPointer<InPlaceTextBox> textBox_;
    QPointer<PlacementBox> placementBox_;
};

} // namespace mivaro
