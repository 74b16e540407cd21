#include "render/Renderer.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "entries/EntryStyle.h"
#include "entries/EntrySyntax.h"
#include "raster/Canvas.h"
#include "render/AxisDrawing.h"
#include "render/CurvePlotter.h"
#include "render/EntryDrawContext.h"
#include "render/FigureDrawing.h"
#include "render/PictureDrawing.h"

namespace mivaro {

Renderer::Renderer(Canvas& canvas, Document& document, ApplicationState& state, RendererHooks hooks)
    : canvas_(canvas), document_(document), state_(state), hooks_(std::move(hooks)),
      mapper_(document.settings, canvas) {}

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
    const std::size_t entryCount = document_.record.size();
    DrawMonitor monitor(progress, entryCount);
    canvas_.setPenWidth(settings.sizes[AxisSize]);
    if (settings.drawAxis[1])
        DrawAxis(canvas_, mapper_, settings, Axis::Y, monitor);
    if (settings.drawAxis[0] && !monitor.cancelled())
        DrawAxis(canvas_, mapper_, settings, Axis::X, monitor);
    canvas_.setPenWidth(settings.sizes[PenSize]);

    // Cancelled in the axes: no entry was drawn, so the flags stay as after an empty record.
    if (entryCount == 0 || monitor.cancelled())
        return;
    PictureFiles pictures(hooks_.files);
    compiledExpressions_.startDraw();
    EntryDrawContext context{canvas_, mapper_,      document_,           state_,
                             monitor, hooks_.files, hooks_.entryChanged, hooks_.breakAtPoles,
                             false,   &pictures,    &fillMemory_,        &compiledExpressions_};
    for (std::size_t number = 1; number <= entryCount && !monitor.cancelled(); ++number) {
        monitor.startEntry(number);
        ExecuteEntry(context, number);
        monitor.finishEntry(number);
    }
    state_.canvasHasImage = true;
    state_.transformChanged = false;
}

void Renderer::Redraw(const DrawProgress& progress) {
    ClearCanvas();
    DrawAll(progress);
}

void Renderer::ClearCanvas() {
    // The canvas keeps the background of the last Draw, which may belong to another document.
    canvas_.setBackgroundColour(document_.settings.colours[BackgroundColour]);
    canvas_.clear();
    state_.canvasHasImage = false;
}

void Renderer::ExecuteEntry(EntryDrawContext& context, std::size_t number) {
    const DrawEntry& entry = document_.record.entry(number);
    if (entry.expression.empty())
        return;
    canvas_.setPenColour(document_.settings.colours[ForegroundColour]);
    // An entry's own colour and width hold for that entry only.
    const EntryStyle style = StyleOfEntry(entry, document_.settings.parameterName);
    if (style.colour)
        canvas_.setPenColour(*style.colour);
    const int penWidth = canvas_.penWidth();
    if (style.width)
        canvas_.setPenWidth(*style.width);
    DrawEntryContent(context, number);
    if (style.width)
        canvas_.setPenWidth(penWidth);
}

void Renderer::DrawEntryContent(EntryDrawContext& context, std::size_t number) {
    const DrawEntry& entry = document_.record.entry(number);
    switch (entry.type) {
    case EntryType::Figure: {
        // Copied: drawing a figure may not touch the record, but the text must outlive it.
        const std::optional<FigureText> figure = SplitFigureText(entry.expression);
        if (!figure)
            return;
        DrawFigure(context, figure->head, figure->arguments);
        if (figure->head == "BOX" || figure->head == "ELLIPSE") {
            canvas_.setBrushType(BrushType::Solid);
            canvas_.setBrushColour(document_.settings.colours[BackgroundColour]);
        }
        return;
    }
    case EntryType::Parametric:
        PlotParametric(context, number);
        return;
    case EntryType::Text: {
        const std::string text = entry.expression;
        DrawTextEntry(context, text);
        return;
    }
    default:
        PlotFunction(context, number);
        return;
    }
}

} // namespace mivaro
