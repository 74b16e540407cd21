#pragma once

#include "platform/CanvasEvents.h"
#include "tools/PicturePlacement.h"
#include "tools/ToolTargets.h"

#include <functional>
#include <optional>
#include <vector>

namespace mivaro {

class ColourPickRules;
class FigureGrid;
class PicturePageRules;
class PointerFeedback;
class TextTool;
struct ApplicationState;
struct Document;

// The two stroke tools and their clocks: "铅笔时钟" runs the pencil, "橡皮时钟" the eraser.
enum class StrokeKind { Pencil, Eraser };

// What the canvas tools need from the widget side.
class CanvasToolHost {
public:
    virtual ~CanvasToolHost() = default;
    // Where the pointer is now, in canvas pixels; also outside the canvas.
    virtual CanvasPoint pointerPosition() const = 0;
    // Starts or stops the clock of a stroke; a running clock calls CanvasTools::tick as often
    // as it can (about every millisecond).
    virtual void startClock(StrokeKind stroke) = 0;
    virtual void stopClock(StrokeKind stroke) = 0;
    // Whether Shift is held with no other modifier key.
    virtual bool shiftAlone() const = 0;
};

// The design window's side of the canvas tools.
struct DesignLink {
    ColourPickRules& colourPick;
    PointerFeedback& pointerFeedback;
    TextTool& text;
    PicturePageRules& picture;
    // Whether the design window is shown (its View item checked).
    std::function<bool()> designWindowShown;
    // A pick replaced colour slot `slot` (1 to 3) with `colour`; the colour selection window
    // shows it in that slot's picker when it is shown.
    std::function<void(int slot, int colour)> colourPicked;
    // The figure page: a click with the figure tool places a legend chosen there.
    FigureGrid* figure = nullptr;
};

// What the left button, the pointer and the stroke clocks do on the canvas, by the current
// tool: pencil and eraser strokes, flood fill, colour pick, the double click of the text tool
// and picture placement. Strokes, fills and pictures are drawn at once with the routines a Draw
// uses for their entries, and recorded with AppendEntry.
class CanvasTools {
public:
    CanvasTools(Document& document, ApplicationState& state, ToolTargets targets,
                CanvasToolHost& host, DesignLink design);

    void pressed(CanvasPoint point);
    void moved(CanvasPoint point);
    void released(CanvasPoint point);
    void doubleClicked(CanvasPoint point);
    // A tick of the stroke's clock: the stroke follows the pointer to where it is now.
    void tick(StrokeKind clock);

    // The stroke in progress, if any.
    std::optional<StrokeKind> stroke() const { return stroke_; }
    // The last press point, then the last point a stroke reached.
    CanvasPoint strokeAnchor() const { return anchor_; }
    // x1, y1, x2, y2, ... of the stroke in progress; empty between strokes.
    const std::vector<int>& strokePoints() const { return points_; }
    // The picture placement of the tool "添加图片".
    PicturePlacement& picturePlacement() { return placement_; }

private:
    void startStroke(StrokeKind stroke);
    void finishStroke();
    void usePen(StrokeKind stroke);
    void fill(CanvasPoint point);
    void pickColour(CanvasPoint point);
    bool onCanvas(CanvasPoint point) const;

    Document& document_;
    ApplicationState& state_;
    ToolTargets targets_;
    CanvasToolHost& host_;
    DesignLink design_;

    CanvasPoint anchor_;
    std::vector<int> points_;
    std::optional<StrokeKind> stroke_;
    PicturePlacement placement_;
};

} // namespace mivaro
