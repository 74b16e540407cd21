/*
 * Turns the canvas widget's wheel, pan and pointer signals into view changes and the coordinate
 * readout. The constructor connects each signal to a lambda capturing this and stores the
 * connections; the destructor disconnects them so no lambda runs after the object is gone. Zooming
 * and panning give up while a Draw runs, except wheel notches, which are queued and replayed by
 * drawFinished. After any view change the readout is recomputed for the last known pointer
 * position, since that point now maps to other coordinates.
 */
#include "shell/ViewCommands.h"

#include "document/DocumentSettings.h"
#include "render/CoordinateMapper.h"
#include "shell/CanvasWidget.h"
#include "shell/DrawController.h"

#include <QCoreApplication>
#include <QLabel>

namespace mivaro {

ViewCommands::ViewCommands(CanvasWidget& canvasWidget, const CoordinateMapper& mapper,
                           const DocumentSettings& settings, DrawController& draws, QLabel& readout,
                           Hooks hooks)
    : canvasWidget_(canvasWidget), mapper_(mapper), settings_(settings), draws_(draws),
      readout_(readout), hooks_(std::move(hooks)) {
    connections_ = {
        QObject::connect(&canvasWidget_, &CanvasWidget::wheelTurned,
                         [this](CanvasPoint point, int delta) { wheelTurned(point, delta); }),
        QObject::connect(&canvasWidget_, &CanvasWidget::panned,
                         [this](int dx, int dy) { panned(dx, dy); }),
        QObject::connect(&canvasWidget_, &CanvasWidget::pointerMoved,
                         [this](CanvasPoint point) {
                             // Kept so a later zoom or pan can refresh the readout without a fresh
                             // pointer event.
                             pointerInside_ = true;
                             pointer_ = point;
                             showReadout(point);
                         }),
        QObject::connect(&canvasWidget_, &CanvasWidget::pointerLeft,
                         [this] {
                             pointerInside_ = false;
                             readout_.clear();
                         }),
        QObject::connect(&draws_, &DrawController::finished, [this] { drawFinished(); }),
    };
}

ViewCommands::~ViewCommands() {
    for (const QMetaObject::Connection& connection : connections_)
        QObject::disconnect(connection);
}

ScreenPoint ViewCommands::centre() const {
    // Divided as doubles, so an odd width such as 801 gives a centre x of 400.5 rather than 400.
    return {canvasWidget_.width() / 2.0, canvasWidget_.height() / 2.0};
}

void ViewCommands::zoomIn() {
    zoom(centre(), 1);
}

void ViewCommands::zoomOut() {
    zoom(centre(), -1);
}

void ViewCommands::originalSize() {
    // Nothing happens during a Draw or without an originalView hook, and apply runs only when the
    // view differs from the current unit size and origin, so an unchanged view causes no redraw.
    if (draws_.isDrawing() || !hooks_.originalView)
        return;
    const ViewPlacement original = hooks_.originalView();
    if (original != ViewPlacement{settings_.unitSize, settings_.origin})
        hooks_.apply(original);
}

void ViewCommands::wheelTurned(CanvasPoint point, int angleDelta) {
    const int notches = wheel_.add(angleDelta);
    // Only whole notches, as wheel_ reports them, zoom; zero means this delta completed none.
    if (notches == 0)
        return;
    if (draws_.isDrawing()) {
        // Queued notches add up and the last pointer point wins: +1 at one point, then +2 at
        // another, zoom by 3 about the second once the Draw ends.
        queuedNotches_ += notches;
        queuedAt_ = point;
        return;
    }
    zoom({double(point.x), double(point.y)}, notches);
}

void ViewCommands::drawFinished() {
    if (queuedNotches_ == 0)
        return;
    const int notches = queuedNotches_;
    // Cleared before zooming, so the queue is empty whatever zoom does.
    queuedNotches_ = 0;
    zoom({double(queuedAt_.x), double(queuedAt_.y)}, notches);
}

void ViewCommands::zoom(ScreenPoint pointer, int notches) {
    if (draws_.isDrawing())
        return;
    // With no placement from ZoomAbout the view stays, but the readout is still refreshed.
    if (const std::optional<ViewPlacement> view = ZoomAbout(mapper_, settings_, pointer, notches))
        hooks_.apply(*view);
    if (pointerInside_)
        showReadout(pointer_);
}

void ViewCommands::panned(int dx, int dy) {
    if (draws_.isDrawing())
        return;
    if (const std::optional<ViewPlacement> view = PanBy(settings_, dx, dy))
        hooks_.apply(*view);
    // During the drag the readout followed the dragged point; the pointer is where it was taken.
    pointer_ = {pointer_.x + dx, pointer_.y + dy};
    if (pointerInside_)
        showReadout(pointer_);
}

void ViewCommands::showReadout(CanvasPoint point) {
    const std::optional<PointerCoordinates> coordinates =
        CoordinatesUnder(mapper_, settings_, {double(point.x), double(point.y)});
    // Where no coordinates apply, the readout is cleared rather than left showing stale values.
    if (!coordinates) {
        readout_.clear();
        return;
    }
    readout_.setText(
        QCoreApplication::translate("ViewCommands", "x = %1, y = %2")
            .arg(QString::fromStdString(coordinates->x), QString::fromStdString(coordinates->y)));
}

} // namespace mivaro
