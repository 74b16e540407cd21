/*
 * Draws the legend box of a LEGEND entry. DrawLegend reads the corner, collects the labelled rows
 * through LabelledRows, estimates text sizes from the label font, frames a box and then draws one
 * sample line and label per row. The context's legendDrawn flag is shared with the rest of the
 * Draw. SavedCanvasState puts back the pen, brush, text colour and font on every return once the
 * drawing starts. The monitor is asked once per record entry while collecting and once per row
 * while drawing.
 */
#include "render/LegendDrawing.h"

#include "document/Document.h"
#include "document/NumberText.h"
#include "entries/EntryStyle.h"
#include "entries/EntrySyntax.h"
#include "entries/TextByteLength.h"
#include "raster/Canvas.h"
#include "raster/DrawMonitor.h"
#include "raster/PixelConversion.h"
#include "raster/SegmentClipping.h"
#include "render/CoordinateMapper.h"
#include "render/EntryDrawContext.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace mivaro {
namespace {

// Layout in pixels.
constexpr int Padding = 6;
constexpr int SampleLength = 24;
constexpr int Gap = 6;

// One legend row: its label, plus the colour and width that its sample line is drawn with.
struct LegendRow {
    std::string label;
    int colour = 0;
    int width = 1;
};

// Walks the record from entry 1 to its size, skipping empty, figure and text entries and any whose
// prefix has no label. If the monitor stops during the walk it returns an empty list, so a
// cancelled Draw draws no legend at all.
std::vector<LegendRow> LabelledRows(EntryDrawContext& context) {
    const Document& document = context.document;
    const DocumentSettings& settings = document.settings;
    std::vector<LegendRow> rows;
    for (std::size_t number = 1; number <= document.record.size(); ++number) {
        if (!context.monitor.keepGoing())
            return {};
        const DrawEntry& entry = document.record.entry(number);
        if (entry.expression.empty() || entry.type == EntryType::Figure ||
            entry.type == EntryType::Text)
            continue;
        const EntryPrefix prefix = EntryPrefixOf(entry, settings.parameterName);
        if (prefix.label.empty())
            continue;
        // A row without its own colour or width takes the document's foreground colour and pen
        // size, as the entry itself is drawn.
        rows.push_back({prefix.label,
                        prefix.style.colour.value_or(settings.colours[ForegroundColour]),
                        prefix.style.width.value_or(settings.sizes[PenSize])});
    }
    return rows;
}

// The canvas state the legend changes, put back when it is done.
class SavedCanvasState {
public:
    explicit SavedCanvasState(Canvas& canvas)
        : canvas_(canvas), penColour_(canvas.penColour()), penWidth_(canvas.penWidth()),
          brushColour_(canvas.brushColour()), brushType_(canvas.brushType()),
          textColour_(canvas.textColour()), font_(canvas.font()) {}
    // Runs on each return from DrawLegend after `saved` is made, including the early ones in the
    // row loop.
    ~SavedCanvasState() {
        canvas_.setPenColour(penColour_);
        canvas_.setPenWidth(penWidth_);
        canvas_.setBrushColour(brushColour_);
        canvas_.setBrushType(brushType_);
        canvas_.setTextColour(textColour_);
        canvas_.setFont(font_);
    }
    // A copy would restore the same state a second time when it is destroyed.
    SavedCanvasState(const SavedCanvasState&) = delete;
    SavedCanvasState& operator=(const SavedCanvasState&) = delete;

private:
    Canvas& canvas_;
    int penColour_;
    int penWidth_;
    int brushColour_;
    BrushType brushType_;
    int textColour_;
    FontSpec font_;
};

} // namespace

void DrawLegend(EntryDrawContext& context, std::string_view arguments) {
    if (context.legendDrawn)
        return;
    // The flag is set before any check below, so a later LEGEND in the same Draw draws nothing
    // even when this one was off the canvas or had no rows.
    context.legendDrawn = true;

    const std::vector<std::string> fields = SplitFields(arguments, ',', 3);
    const double x = LeadingNumber(FieldAt(fields, 1));
    const double y = LeadingNumber(FieldAt(fields, 2));
    const CoordinateMapper& mapper = context.mapper;
    const ScreenPoint corner =
        IsMathFlag(FieldAt(fields, 0))
            ? mapper.ApplyAxisTransform({mapper.MathToScreenX(x), mapper.MathToScreenY(y)})
            : ScreenPoint{x, y};
    Canvas& canvas = context.canvas;
    // A corner beyond the guard box puts no part of a legend of any sensible size on the canvas.
    if (!GuardBox::Around(canvas).contains(corner))
        return;
    const std::vector<LegendRow> rows = LabelledRows(context);
    if (rows.empty())
        return;

    const DocumentSettings& settings = context.document.settings;
    FontSpec font = settings.labelFont[1];
    font.angle = 0;
    // Text sizes are estimates from the font size, as for the axis labels.
    const int textHeight = std::clamp(font.size, 1, 1000) * 4 / 3;
    int textWidth = 0;
    int widest = 1;
    for (const LegendRow& row : rows) {
        // A 12-point label of 5 bytes is estimated at 12 * 5 * 0.75 = 45 px. The cap at 100000
        // keeps the cast to int in range for a very long label.
        const double width =
            std::clamp(font.size, 1, 1000) * static_cast<double>(TextByteLength(row.label)) * 0.75;
        textWidth = std::max(textWidth, static_cast<int>(std::min(width, 100000.0)));
        widest = std::max(widest, row.width);
    }
    // With a text height of 16 and pens up to 3 px wide, rows are 16 + 4 = 20 px high.
    const int rowHeight = std::max(textHeight, widest) + 4;
    const int left = TruncateToPixel(corner.x);
    const int top = TruncateToPixel(corner.y);
    // With a 45 px label the box is 6 + 24 + 6 + 45 + 6 = 87 px wide.
    const int right = left + Padding + SampleLength + Gap + textWidth + Padding;
    // Worked in long long and capped at 1 << 29, so a huge row count cannot overflow int when
    // added to top. Three 20 px rows give 12 + 60 = 72.
    const long long fullHeight = 2LL * Padding + static_cast<long long>(rowHeight) * rows.size();
    const int bottom = top + static_cast<int>(std::min<long long>(fullHeight, 1 << 29));

    const SavedCanvasState saved(canvas);
    canvas.setPenColour(settings.colours[AxisColour]);
    canvas.setPenWidth(1);
    canvas.setBrushType(BrushType::Solid);
    canvas.setBrushColour(settings.colours[BackgroundColour]);
    // The box is outlined in the axis colour and filled with the solid background brush, so it
    // covers what is under it.
    canvas.rectangle(left, top, right, bottom);

    canvas.setFont(font);
    canvas.setTextColour(settings.colours[YLabelColour]);
    int rowTop = top + Padding;
    for (const LegendRow& row : rows) {
        // Rows whose top is at or below the canvas bottom are not drawn. The frame, already drawn,
        // still spans them.
        if (!context.monitor.keepGoing() || rowTop >= canvas.height())
            return;
        // The label's top sits half a text height above the sample line, so it is centred on the
        // line. With rowTop 6, height 20 and text 16, the line is at 16 and the text top at 8.
        const int middle = rowTop + rowHeight / 2;
        canvas.setPenColour(row.colour);
        canvas.setPenWidth(row.width);
        canvas.line(left + Padding, middle, left + Padding + SampleLength, middle);
        canvas.text(left + Padding + SampleLength + Gap, middle - textHeight / 2, row.label);
        rowTop += rowHeight;
    }
}

} // namespace mivaro
