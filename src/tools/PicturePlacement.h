#pragma once

#include "platform/CanvasEvents.h"
#include "tools/ChangeNotifier.h"
#include "tools/ToolTargets.h"

#include <string>

namespace mivaro {

class PicturePageRules;
struct ApplicationState;
struct Document;

// Placing the picture page's picture on the canvas with the tool "添加图片": a drag pulls out
// the rubber band (the PlacementBox) from the press point, Shift alone keeping the picture's
// proportions, and the release puts the picture into it; a double click puts it at the size
// in "尺寸：". The picture is drawn at once by the routine a Draw uses for its entry, and the
// entry is appended through the page's "加入".
class PicturePlacement {
public:
    // The rubber band: a rectangle of canvas pixels holding a copy of the picture's bytes
    // while a placement is in progress.
    struct Box {
        bool visible = false;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::string picture;
        // Counts the pictures put into the box from 1, so a view decodes each only once.
        unsigned generation = 0;
    };

    PicturePlacement(Document& document, ApplicationState& state, ToolTargets targets,
                     PicturePageRules& page);

    // A left press with the tool: starts a placement there, or, when one is in progress
    // already (its release went elsewhere), only moves its fixed corner.
    void pressed(CanvasPoint point);
    // The pointer moved during a placement: the box shows between the press point and here.
    void moved(CanvasPoint point, bool shiftAlone);
    // The left button went up: a box with a picture and an area receives the picture.
    void released();
    // A double click with the tool: the picture goes at the size in "尺寸：", its top-left
    // corner on the point.
    void doubleClicked(CanvasPoint point);

    bool placing() const { return placing_; }
    const Box& box() const { return box_; }
    CanvasPoint anchor() const { return anchor_; }

    ChangeNotifier changed;

private:
    void hideBox();
    // Draws the page's entry as a Draw will, shows the pixels `area` changed, and appends it.
    void drawAndAdd(const PixelRect& area);

    Document& document_;
    ApplicationState& state_;
    ToolTargets targets_;
    PicturePageRules& page_;

    bool placing_ = false;
    CanvasPoint anchor_;
    Box box_;
};

} // namespace mivaro
