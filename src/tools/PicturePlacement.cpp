/*
 * Turns a press, drag and release, or a double click, on the canvas into a placed picture entry.
 * pressed fixes the anchor and loads the picture file's bytes into the box, moved stretches the
 * box between the anchor and the pointer, and released or doubleClicked give the page the position
 * and size, draw the entry and append it. placing_ gates the moves, and box changes are announced
 * through changed so a view can follow them. hideBox drops the bytes before anything is drawn, so
 * they live only while a placement is in progress.
 */
#include "tools/PicturePlacement.h"

#include "document/NumberText.h"
#include "entries/EntrySyntax.h"
#include "platform/FileStore.h"
#include "raster/Canvas.h"
#include "raster/DrawMonitor.h"
#include "raster/PixelConversion.h"
#include "render/CoordinateMapper.h"
#include "render/EntryDrawContext.h"
#include "render/PictureDrawing.h"
#include "tools/PicturePageRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace mivaro {
namespace {

// Clamps before casting, because converting a double outside int's range is undefined; for
// example, 3e10 becomes INT_MAX.
int ClampToInt(double value) {
    return static_cast<int>(std::clamp(value, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

// The pixels a picture at `corner` can cover: its rectangle when both sizes are given, the
// whole canvas when it keeps its own size in a direction (known only once it is decoded).
PixelRect PictureArea(const Canvas& canvas, CanvasPoint corner, double width, double height) {
    const PixelRect whole{0, 0, canvas.width(), canvas.height()};
    // A size at or below Tolerance in either direction means the whole canvas. The negated
    // comparison also sends NaN there.
    if (!(std::abs(width) > Tolerance) || !(std::abs(height) > Tolerance))
        return whole;
    const double w = TruncateToPixel(width);
    const double h = TruncateToPixel(height);
    // A negative size reaches left or up from the corner: corner.x 100 and width -30 give left 70
    // and right 100.
    const double left = w < 0 ? corner.x + w : corner.x;
    const double top = h < 0 ? corner.y + h : corner.y;
    // Intersecting with the whole canvas keeps the repaint area on the canvas, even for a corner
    // off its edge.
    return PixelRect{ClampToInt(left), ClampToInt(top), ClampToInt(left + std::abs(w)),
                     ClampToInt(top + std::abs(h))}
        .intersected(whole);
}

} // namespace

PicturePlacement::PicturePlacement(Document& document, ApplicationState& state, ToolTargets targets,
                                   PicturePageRules& page)
    : document_(document), state_(state), targets_(targets), page_(page) {}

void PicturePlacement::pressed(CanvasPoint point) {
    anchor_ = point;
    // A second press during a placement only moves the anchor. The loaded bytes and the box stay
    // as they are.
    if (placing_)
        return;
    // The box holds the picture the entry will name, read as a Draw reads it.
    box_.picture.clear();
    // When the file does not resolve, the picture stays empty and the release will place nothing.
    // The read is capped at MostPictureBytes.
    if (const std::optional<std::string> path =
            ResolvePictureFile(page_.file(), state_.pictureLibrary))
        box_.picture = page_.files().read(*path, MostPictureBytes).bytes;
    // A new generation makes a view decode the new bytes. The box starts with no size at the press
    // point.
    ++box_.generation;
    box_.left = point.x;
    box_.top = point.y;
    box_.width = 0;
    box_.height = 0;
    placing_ = true;
    changed.notify();
}

void PicturePlacement::moved(CanvasPoint point, bool shiftAlone) {
    if (!placing_)
        return;
    const double dx = double(point.x) - anchor_.x;
    const double dy = double(point.y) - anchor_.y;
    const double height = std::abs(dy);
    const PictureSize natural = page_.naturalSize();
    // Without a measured height there are no proportions to keep.
    const bool keepProportions = shiftAlone && natural.height != 0;
    const double width =
        keepProportions ? std::trunc(height * natural.width / natural.height) : std::abs(dx);
    double left = anchor_.x;
    // Dragging leftward with proportions kept puts the left edge at the anchor minus the computed
    // width, not at the pointer: anchor 100 and width 60 give left 40.
    if (dx < 0)
        left = keepProportions ? anchor_.x - width : point.x;
    // The box becomes visible only on a move, so a press and release without a move places
    // nothing.
    box_.visible = true;
    box_.top = dy < 0 ? point.y : anchor_.y;
    box_.height = ClampToInt(height);
    box_.left = ClampToInt(left);
    box_.width = ClampToInt(width);
    changed.notify();
}

void PicturePlacement::released() {
    placing_ = false;
    // The placement needs a moved box with both sizes non-zero and loaded bytes.
    const bool placed =
        box_.visible && box_.width != 0 && box_.height != 0 && !box_.picture.empty();
    // The copy is needed because hideBox clears the bytes and visibility that the rest of this
    // method relies on.
    const Box rectangle = box_;
    hideBox();
    if (!placed)
        return;
    // The position goes to the page as "left,top" and the size as "width*height", e.g. "40,20" and
    // "60*30".
    page_.placed(std::to_string(rectangle.left) + "," + std::to_string(rectangle.top),
                 std::to_string(rectangle.width) + "*" + std::to_string(rectangle.height));
    drawAndAdd(PictureArea(targets_.canvas, {rectangle.left, rectangle.top}, rectangle.width,
                           rectangle.height));
}

void PicturePlacement::doubleClicked(CanvasPoint point) {
    // The double click's own press must not become a drag: a jitter of the pointer before its
    // release would place a second, tiny picture.
    placing_ = false;
    hideBox();
    // No size is passed, so the page's "尺寸：" text is read back for the repaint area.
    page_.placed(std::to_string(point.x) + "," + std::to_string(point.y), std::nullopt);
    // A size of zero in either direction makes PictureArea cover the whole canvas.
    const std::vector<std::string> size = SplitFields(page_.size(), '*');
    drawAndAdd(PictureArea(targets_.canvas, point, LeadingNumber(FieldAt(size, 0)),
                           LeadingNumber(FieldAt(size, 1))));
}

void PicturePlacement::hideBox() {
    box_.visible = false;
    box_.picture.clear();
    // shrink_to_fit releases the memory of the bytes, not just their length.
    box_.picture.shrink_to_fit();
    changed.notify();
}

void PicturePlacement::drawAndAdd(const PixelRect& area) {
    const std::string text = page_.entryText();
    // Only text that splits as a figure is drawn, but the entry is added either way.
    if (const std::optional<FigureText> figure = SplitFigureText(text)) {
        DrawMonitor monitor({}, 1);
        const std::function<void(std::size_t)> noEntryChanges;
        EntryDrawContext context{targets_.canvas, targets_.mapper, document_,     state_,
                                 monitor,         &page_.files(),  noEntryChanges};
        DrawPictureEntry(context, figure->arguments);
        // An empty area skips the repaint.
        if (!area.empty())
            targets_.repaint.showChangedPixels(area);
    }
    page_.add();
}

} // namespace mivaro
