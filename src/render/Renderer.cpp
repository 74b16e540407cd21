#include "render/Renderer.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "render/AxisDrawing.h"
#include "render/Canvas.h"

namespace mivaro {

Renderer::Renderer(Canvas& canvas, Document& document, ApplicationState& state)
    : canvas_(canvas), document_(document), state_(state), mapper_(document.settings, canvas) {}

bool Renderer::ShouldOfferColourChange() const {
    return state_.canvasHasImage && state_.transformChanged;
}

void Renderer::DrawAll(const DrawProgress& progress) {
    const DocumentSettings& settings = document_.settings;
    // The canvas may have been resized and the settings replaced since the last Draw; sampling
    // over a stale band would leave parts of the drawing area without curves.
    mapper_.UpdateSampleRange();

    canvas_.setBrushColour(settings.colours[BackgroundColour]);
    canvas_.setBackgroundColour(settings.colours[BackgroundColour]);
    canvas_.setPenWidth(settings.sizes[AxisSize]);
    if (settings.drawAxis[1])
        DrawAxis(canvas_, mapper_, settings, Axis::Y);
    if (settings.drawAxis[0])
        DrawAxis(canvas_, mapper_, settings, Axis::X);
    canvas_.setPenWidth(settings.sizes[PenSize]);

    const std::size_t entryCount = document_.record.size();
    if (entryCount == 0)
        return;
    for (std::size_t number = 1; number <= entryCount; ++number) {
        ExecuteEntry(number);
        if (progress && !progress(number, entryCount))
            break;
    }
    state_.canvasHasImage = true;
    state_.transformChanged = false;
}

void Renderer::Redraw(const DrawProgress& progress) {
    ClearCanvas();
    DrawAll(progress);
}

void Renderer::ClearCanvas() {
    canvas_.clear();
    state_.canvasHasImage = false;
}

void Renderer::ExecuteEntry(std::size_t number) {
    const DrawEntry& entry = document_.record.entry(number);
    if (entry.expression.empty())
        return;
    canvas_.setPenColour(document_.settings.colours[ForegroundColour]);
}

} // namespace mivaro
