#include "tools/CanvasToolsController.h"

#include "platform/WindowContext.h"
#include "tools/DesignWindow.h"
#include "tools/InPlaceTextBox.h"
#include "tools/PlacementBox.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

namespace mivaro {
namespace {

// The shortest period there is: a stroke is as smooth as the pointer can be read.
constexpr int ClockPeriodMilliseconds = 1;

void SetUpClock(QTimer& clock, const QString& name) {
    clock.setObjectName(name);
    clock.setInterval(ClockPeriodMilliseconds);
    clock.setTimerType(Qt::PreciseTimer);
}

} // namespace

CanvasToolsController::CanvasToolsController(QWidget& canvasWidget, WindowContext& context,
                                             ToolTargets targets, DesignWindow& design,
                                             std::function<void(int, int)> colourPicked)
    : canvasWidget_(canvasWidget),
      tools_(context.document, context.state, targets, *this,
             DesignLink{design.colourPick(), design.pointerFeedback(), design.textTool(),
                        design.picture(), [&design] { return design.isShownByUser(); },
                        std::move(colourPicked), &design.figure()}),
      textBox_(new InPlaceTextBox(design.textTool(), canvasWidget)),
      placementBox_(new PlacementBox(tools_.picturePlacement(), canvasWidget)) {
    SetUpClock(pencilClock_, QStringLiteral("铅笔时钟"));
    SetUpClock(eraserClock_, QStringLiteral("橡皮时钟"));
    connect(&pencilClock_, &QTimer::timeout, this, [this] { tools_.tick(StrokeKind::Pencil); });
    connect(&eraserClock_, &QTimer::timeout, this, [this] { tools_.tick(StrokeKind::Eraser); });
}

CanvasToolsController::~CanvasToolsController() {
    // The boxes live on the canvas, which may outlive the controller.
    delete textBox_.data();
    delete placementBox_.data();
}

CanvasPoint CanvasToolsController::pointerPosition() const {
    // Read from the pointer itself, so a stroke follows it also outside the canvas.
    const QPoint position = canvasWidget_.mapFromGlobal(QCursor::pos());
    return {position.x(), position.y()};
}

bool CanvasToolsController::shiftAlone() const {
    return QGuiApplication::keyboardModifiers() == Qt::ShiftModifier;
}

} // namespace mivaro
