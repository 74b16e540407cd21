#include "tools/CanvasTools.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "entries/EntrySyntax.h"
#include "raster/Canvas.h"
#include "raster/FloodFill.h"
#include "raster/SegmentClipping.h"
#include "record/EntryAppender.h"
#include "tools/ColourPickRules.h"
#include "tools/FigureGrid.h"
#include "tools/TextTool.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace mivaro {
namespace {

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The pixels a segment drawn with a pen of `penWidth` can touch, round caps included.
PixelRect SegmentArea(CanvasPoint from, CanvasPoint to, int penWidth) {
    const std::int64_t reach = std::max(penWidth, 1) / 2 + 2;
    return {ClampToInt(std::int64_t{std::min(from.x, to.x)} - reach),
            ClampToInt(std::int64_t{std::min(from.y, to.y)} - reach),
            ClampToInt(std::int64_t{std::max(from.x, to.x)} + reach + 1),
            ClampToInt(std::int64_t{std::max(from.y, to.y)} + reach + 1)};
}

DrawEntry FigureEntry(std::string text) {
    return {std::move(text), EntryType::Figure, FormulaForm::None, std::string(), 0.0f};
}

} // namespace

CanvasTools::CanvasTools(Document& document, ApplicationState& state, ToolTargets targets,
                         CanvasToolHost& host, DesignLink design)
    : document_(document), state_(state), targets_(targets), host_(host),
      design_(std::move(design)), placement_(document, state, targets, design_.picture) {}

void CanvasTools::pressed(CanvasPoint point) {
    // A release that never came (the button went up while another window held the pointer)
    // ends the old stroke before a new one starts.
    if (stroke_)
        finishStroke();
    anchor_ = point;
    switch (state_.currentTool) {
    case ToolKind::Pencil:
        startStroke(StrokeKind::Pencil);
        break;
    case ToolKind::Eraser:
        startStroke(StrokeKind::Eraser);
        break;
    case ToolKind::AddFigure:
        if (design_.figure && onCanvas(point))
            design_.figure->placeLegend(point.x, point.y);
        break;
    default:
        break;
    }
    // A placement whose release was lost only takes the new press point as its corner.
    if (state_.currentTool == ToolKind::AddPicture || placement_.placing())
        placement_.pressed(point);
}

void CanvasTools::moved(CanvasPoint point) {
    // A placement follows the pointer whatever the tool: choosing another tool does not end it.
    if (placement_.placing())
        placement_.moved(point, host_.shiftAlone());
    if (design_.designWindowShown && design_.designWindowShown() && onCanvas(point))
        design_.pointerFeedback.show(targets_.canvas.pixel(point.x, point.y), point.x, point.y);
}

void CanvasTools::released(CanvasPoint point) {
    if (placement_.placing())
        placement_.released();
    switch (state_.currentTool) {
    case ToolKind::Pencil:
    case ToolKind::Eraser:
        finishStroke();
        return;
    default:
        break;
    }
    // The tool cannot change while the button is held, but a stroke never outlives a release.
    if (stroke_) {
        finishStroke();
        return;
    }
    if (state_.currentTool == ToolKind::Fill)
        fill(point);
    else if (state_.currentTool == ToolKind::PickColour)
        pickColour(point);
}

void CanvasTools::doubleClicked(CanvasPoint point) {
    design_.text.doubleClicked(point, state_.currentTool);
    if (state_.currentTool == ToolKind::AddPicture)
        placement_.doubleClicked(point);
}

void CanvasTools::tick(StrokeKind clock) {
    if (stroke_ != clock)
        return;
    const CanvasPoint position = host_.pointerPosition();
    // A resting pointer adds nothing.
    if (position == anchor_)
        return;
    usePen(clock);
    DrawSegment(targets_.canvas, {double(anchor_.x), double(anchor_.y)},
                {double(position.x), double(position.y)});
    targets_.repaint.showChangedPixels(SegmentArea(anchor_, position, targets_.canvas.penWidth()));
    anchor_ = position;
    points_.push_back(position.x);
    points_.push_back(position.y);
}

void CanvasTools::startStroke(StrokeKind stroke) {
    usePen(stroke);
    points_ = {anchor_.x, anchor_.y};
    stroke_ = stroke;
    host_.startClock(stroke);
}

void CanvasTools::usePen(StrokeKind stroke) {
    const DocumentSettings& settings = document_.settings;
    const bool eraser = stroke == StrokeKind::Eraser;
    targets_.canvas.setPenWidth(settings.sizes[eraser ? EraserSize : PencilSize]);
    targets_.canvas.setPenColour(settings.colours[eraser ? BackgroundColour : ForegroundColour]);
}

void CanvasTools::finishStroke() {
    if (stroke_) {
        host_.stopClock(*stroke_);
        // At least two points: a click without movement draws and records nothing.
        if (points_.size() > 3) {
            std::vector<ScreenPixel> points;
            for (std::size_t i = 0; i + 1 < points_.size(); i += 2)
                points.push_back({points_[i], points_[i + 1]});
            targets_.appender.AppendEntry(
                FigureEntry(StrokeEntryText(*stroke_ == StrokeKind::Eraser, points)), std::nullopt);
        }
    }
    stroke_.reset();
    points_.clear();
    state_.documentModified = true;
}

void CanvasTools::fill(CanvasPoint point) {
    // A release outside the canvas fills nothing; an entry there would fill some other region
    // at a later Draw on a larger canvas.
    if (!onCanvas(point))
        return;
    const int colour = document_.settings.colours[ForegroundColour];
    targets_.repaint.showChangedPixels(FloodFill(targets_.canvas, point.x, point.y, colour));
    targets_.appender.AppendEntry(FigureEntry(FillEntryText(point.x, point.y, colour)),
                                  std::nullopt);
    state_.documentModified = true;
}

void CanvasTools::pickColour(CanvasPoint point) {
    // Outside the canvas there is no colour to take.
    if (!onCanvas(point))
        return;
    const int colour = targets_.canvas.pixel(point.x, point.y);
    const bool designShown = design_.designWindowShown && design_.designWindowShown();
    const int slot = design_.colourPick.pick(colour, designShown);
    if (design_.colourPicked)
        design_.colourPicked(slot, colour);
}

bool CanvasTools::onCanvas(CanvasPoint point) const {
    return targets_.canvas.pixel(point.x, point.y) != NoColour;
}

} // namespace mivaro
