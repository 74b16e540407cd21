#pragma once

#include "raster/DrawMonitor.h"
#include "raster/FloodFill.h"
#include "render/CoordinateMapper.h"
#include "render/CurvePlotter.h"

#include <cstddef>
#include <functional>

namespace mivaro {

class Canvas;
class FileStore;
struct ApplicationState;
struct Document;
struct EntryDrawContext;

// What a Draw needs from outside the core.
struct RendererHooks {
    const FileStore* files = nullptr; // reads picture files; without it pictures are skipped
    // A Draw changed entry `number` (a parametric entry got its default range or step).
    std::function<void(std::size_t number)> entryChanged;
    // Curves are not joined across their poles (the per-user view setting).
    bool breakAtPoles = false;
};

// Replays the document onto the canvas: the axes, then the drawing record in order. Owns the
// coordinate mapper (and so the sample range) that every drawing part uses. The canvas, the
// document and the application state must outlive the renderer.
class Renderer {
public:
    Renderer(Canvas& canvas, Document& document, ApplicationState& state, RendererHooks hooks = {});

    // Draws over what the canvas shows. A cancelled Draw stops where it is. The colour-change offer
    // that may come before it belongs to the window that starts the Draw (see
    // ShouldOfferColourChange).
    void DrawAll(const DrawProgress& progress = {});
    // Clears the canvas, then draws.
    void Redraw(const DrawProgress& progress = {});
    // Clears to the document's background colour.
    void ClearCanvas();

    // A Draw now would paint a changed axis transform over an existing picture.
    bool ShouldOfferColourChange() const;

    void setBreakAtPoles(bool on) { hooks_.breakAtPoles = on; }

    const CoordinateMapper& mapper() const { return mapper_; }
    CoordinateMapper& mapper() { return mapper_; }

private:
    void ExecuteEntry(EntryDrawContext& context, std::size_t number);
    void DrawEntryContent(EntryDrawContext& context, std::size_t number);

    Canvas& canvas_;
    Document& document_;
    ApplicationState& state_;
    RendererHooks hooks_;
    CoordinateMapper mapper_;
    // Kept from Draw to Draw, so that a Redraw's fills find their memory ready.
    FillMemory fillMemory_;
    // Kept from Draw to Draw, so that a Redraw compiles only the curves whose text changed.
    CompiledExpressions compiledExpressions_;
};

} // namespace mivaro
