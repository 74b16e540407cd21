#pragma once

namespace mivaro {

class Canvas;
class CanvasRepaint;
class CoordinateMapper;
class EntryAppender;

// What the tools and the design window's pages draw on and record into: the main canvas with
// its coordinate mapping, the view that shows changed pixels again, and the drawing record
// window's AppendEntry. The application object owns all four.
struct ToolTargets {
    Canvas& canvas;
    const CoordinateMapper& mapper;
    CanvasRepaint& repaint;
    EntryAppender& appender;
};

} // namespace mivaro
