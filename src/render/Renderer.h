#pragma once

#include "render/CoordinateMapper.h"

#include <cstddef>
#include <functional>

namespace mivaro {

class Canvas;
struct ApplicationState;
struct Document;

// Told after each entry of a Draw how many of how many are done; returning false stops the
// Draw before the next entry.
using DrawProgress = std::function<bool(std::size_t entriesDone, std::size_t entryCount)>;

// Replays the document onto the canvas: the axes, then the drawing record in order. Owns the
// coordinate mapper (and so the sample range) that every drawing part uses. The canvas, the
// document and the application state must outlive the renderer.
class Renderer {
public:
    Renderer(Canvas& canvas, Document& document, ApplicationState& state);

    // Draws over what the canvas shows. The colour-change offer that may come before it belongs
    // to the window that starts the Draw (see ShouldOfferColourChange).
    void DrawAll(const DrawProgress& progress = {});
    // Clears the canvas, then draws.
    void Redraw(const DrawProgress& progress = {});
    void ClearCanvas();

    // A Draw now would paint a changed axis transform over an existing picture.
    bool ShouldOfferColourChange() const;

    const CoordinateMapper& mapper() const { return mapper_; }
    CoordinateMapper& mapper() { return mapper_; }

private:
    void ExecuteEntry(std::size_t number);

    Canvas& canvas_;
    Document& document_;
    ApplicationState& state_;
    CoordinateMapper mapper_;
};

} // namespace mivaro
