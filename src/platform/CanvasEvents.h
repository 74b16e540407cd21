#pragma once

#include "raster/PixelRect.h"

namespace mivaro {

// A pixel of the canvas: x right, y down; may lie outside the canvas.
struct CanvasPoint {
    int x = 0;
    int y = 0;

    bool operator==(const CanvasPoint&) const = default;
};

// What the canvas widget forwards, unchanged, to the tools. Positions are canvas pixels. The
// left button presses, releases and double-clicks; a double click arrives as a press followed
// by doubleClicked. Moves arrive with or without a button held, also outside the canvas while
// the button is held.
class CanvasMouseHandler {
public:
    virtual ~CanvasMouseHandler() = default;
    virtual void pressed(CanvasPoint point) = 0;
    virtual void moved(CanvasPoint point) = 0;
    virtual void released(CanvasPoint point) = 0;
    virtual void doubleClicked(CanvasPoint point) = 0;
};

// The view of the canvas: shows again the pixels that a tool changed.
class CanvasRepaint {
public:
    virtual ~CanvasRepaint() = default;
    virtual void showChangedPixels(const PixelRect& area) = 0;
};

} // namespace mivaro
