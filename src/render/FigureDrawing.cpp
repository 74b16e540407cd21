#include "render/FigureDrawing.h"

#include "document/Document.h"
#include "document/NumberText.h"
#include "entries/EntryStyle.h"
#include "entries/EntrySyntax.h"
#include "raster/Canvas.h"
#include "raster/DrawMonitor.h"
#include "raster/FloodFill.h"
#include "raster/PixelConversion.h"
#include "raster/SegmentClipping.h"
#include "render/CoordinateMapper.h"
#include "render/EntryDrawContext.h"
#include "render/LegendDrawing.h"
#include "render/PictureDrawing.h"
#include "render/PointListDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mivaro {
namespace {

// 2 pi as the program writes it.
constexpr double TwoPi = 6.283185307;

// An ellipse under a transform gets about 2 sqrt(extent) vertices; beyond this many the extra
// vertices could not change a pixel of any canvas, and they would only cost time.
constexpr int MostEllipseVertices = 1 << 17;

// Corner fields of LINE, BOX and ELLIPSE, with the coordinate and fill flags.
struct FigureFields {
    bool math = false;
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    bool filled = false;
};

FigureFields ReadFigureFields(std::string_view head, std::string_view arguments, int fieldCount) {
    std::vector<std::string> fields = SplitFields(arguments, ',', fieldCount);
    // A readable colour and width after the last field are no part of it; anything else there
    // stays in it and reads as it always did.
    if (fields.size() == static_cast<std::size_t>(fieldCount) &&
        !ParseFigureStyle(head, arguments).unreadable)
        fields.back().erase(std::min(fields.back().find(','), fields.back().size()));
    return {IsMathFlag(FieldAt(fields, 0)),    LeadingNumber(FieldAt(fields, 1)),
            LeadingNumber(FieldAt(fields, 2)), LeadingNumber(FieldAt(fields, 3)),
            LeadingNumber(FieldAt(fields, 4)), IsTrueFlag(FieldAt(fields, 5))};
}

ScreenPoint Map(const CoordinateMapper& mapper, double x, double y) {
    return mapper.ApplyAxisTransform({mapper.MathToScreenX(x), mapper.MathToScreenY(y)});
}

// A filled figure takes the pen's colour: the foreground colour, or the figure's own.
void SetFigureBrush(EntryDrawContext& context, bool filled) {
    if (filled) {
        context.canvas.setBrushType(BrushType::Solid);
        context.canvas.setBrushColour(context.canvas.penColour());
    } else {
        context.canvas.setBrushType(BrushType::Empty);
    }
}

// The polygon through `vertices`, each coordinate converted by `toPixel`; parts beyond the
// guard box are cut off first, so no coordinate is out of the int range.
template <typename Conversion>
void DrawPolygon(Canvas& canvas, std::span<const ScreenPoint> vertices, Conversion toPixel) {
    const std::vector<ScreenPoint> kept = ClipPolygon(GuardBox::Around(canvas), vertices);
    if (kept.empty())
        return;
    std::vector<int> xy;
    xy.reserve(2 * kept.size());
    for (const ScreenPoint& vertex : kept) {
        xy.push_back(toPixel(vertex.x));
        xy.push_back(toPixel(vertex.y));
    }
    canvas.polygon(xy);
}

// A box given in pixels; corners far outside are pulled in to the guard box, which leaves the
// pixels on the canvas as they were.
std::array<int, 4> BoxInPixels(const Canvas& canvas, const FigureFields& f) {
    const GuardBox guard = GuardBox::Around(canvas);
    const auto clampX = [&](double x) {
        return TruncateToPixel(std::clamp(x, guard.left, guard.right));
    };
    const auto clampY = [&](double y) {
        return TruncateToPixel(std::clamp(y, guard.top, guard.bottom));
    };
    return {clampX(f.x1), clampY(f.y1), clampX(f.x2), clampY(f.y2)};
}

void DrawLine(EntryDrawContext& context, std::string_view arguments) {
    const FigureFields f = ReadFigureFields("LINE", arguments, 5);
    if (f.math)
        DrawSegment(context.canvas, Map(context.mapper, f.x1, f.y1),
                    Map(context.mapper, f.x2, f.y2));
    else
        DrawSegment(context.canvas, {f.x1, f.y1}, {f.x2, f.y2});
}

// The brush it leaves is replaced by the background brush after the entry (see ExecuteEntry).
void DrawBox(EntryDrawContext& context, std::string_view arguments) {
    const FigureFields f = ReadFigureFields("BOX", arguments, 6);
    SetFigureBrush(context, f.filled);
    if (f.math) {
        const CoordinateMapper& mapper = context.mapper;
        const ScreenPoint corners[] = {Map(mapper, f.x1, f.y1), Map(mapper, f.x1, f.y2),
                                       Map(mapper, f.x2, f.y2), Map(mapper, f.x2, f.y1)};
        DrawPolygon(context.canvas, corners, FloorToPixel);
        return;
    }
    const std::array<int, 4> box = BoxInPixels(context.canvas, f);
    context.canvas.rectangle(box[0], box[1], box[2], box[3]);
}

// Under an axis transform the ellipse is a polygon, so that it turns and leans with the axes.
void DrawTransformedEllipse(EntryDrawContext& context, const FigureFields& f) {
    const CoordinateMapper& mapper = context.mapper;
    const DocumentSettings& settings = context.document.settings;
    const double extent =
        std::abs(f.x2 - f.x1) * settings.unitSize[0] + std::abs(f.y2 - f.y1) * settings.unitSize[1];
    // NaN (a negative unit size) and small ellipses both get the least count.
    const double wanted = std::floor(2.0 * std::sqrt(extent));
    const int count =
        wanted >= 8.0 ? static_cast<int>(std::min<double>(wanted, MostEllipseVertices)) : 8;
    const double step = TwoPi / count;

    const double sx1 = mapper.MathToScreenX(f.x1);
    const double sx2 = mapper.MathToScreenX(f.x2);
    const double sy1 = mapper.MathToScreenY(f.y1);
    const double sy2 = mapper.MathToScreenY(f.y2);
    const ScreenPoint centre{(sx1 + sx2) / 2.0, (sy1 + sy2) / 2.0};
    const double radiusX = std::abs(sx1 - sx2) / 2.0;
    const double radiusY = std::abs(sy1 - sy2) / 2.0;

    std::vector<ScreenPoint> vertices;
    vertices.reserve(static_cast<std::size_t>(count));
    const AxisTransformTerms transform = mapper.CurrentAxisTransform();
    // Vertex n lies at 2 pi, where vertex 0 would be.
    for (int k = 1; k <= count; ++k) {
        if (!context.monitor.keepGoing())
            return;
        vertices.push_back(transform.Apply(
            {centre.x + radiusX * std::cos(k * step), centre.y + radiusY * std::sin(k * step)}));
    }
    DrawPolygon(context.canvas, vertices, TruncateToPixel);
}

void DrawEllipse(EntryDrawContext& context, std::string_view arguments) {
    const FigureFields f = ReadFigureFields("ELLIPSE", arguments, 6);
    SetFigureBrush(context, f.filled);
    const CoordinateMapper& mapper = context.mapper;
    if (f.math && mapper.HasAxisTransform()) {
        DrawTransformedEllipse(context, f);
        return;
    }
    if (f.math) {
        context.canvas.ellipse(TruncateToPixel(mapper.MathToScreenX(f.x1)),
                               TruncateToPixel(mapper.MathToScreenY(f.y1)),
                               TruncateToPixel(mapper.MathToScreenX(f.x2)),
                               TruncateToPixel(mapper.MathToScreenY(f.y2)));
        return;
    }
    context.canvas.ellipse(TruncateToPixel(f.x1), TruncateToPixel(f.y1), TruncateToPixel(f.x2),
                           TruncateToPixel(f.y2));
}

void DrawFill(EntryDrawContext& context, std::string_view arguments) {
    const std::vector<std::string> fields = SplitFields(arguments, ',', 4);
    const double x = LeadingNumber(FieldAt(fields, 1));
    const double y = LeadingNumber(FieldAt(fields, 2));
    const ScreenPoint seed =
        IsMathFlag(FieldAt(fields, 0)) ? Map(context.mapper, x, y) : ScreenPoint{x, y};
    const int colour = ColourFromHex(FieldAt(fields, 3), BlueDigits::LastTwo);
    FloodFill(context.canvas, TruncateToPixel(seed.x), TruncateToPixel(seed.y), colour,
              &context.monitor, context.fillMemory);
}

// The pen set here stays for the following entries.
void DrawStroke(EntryDrawContext& context, std::string_view arguments, bool eraser) {
    const DocumentSettings& settings = context.document.settings;
    context.canvas.setPenWidth(settings.sizes[eraser ? EraserSize : PencilSize]);
    context.canvas.setPenColour(settings.colours[eraser ? BackgroundColour : ForegroundColour]);
    if (!arguments.empty())
        DrawPointList(context.canvas, context.mapper, arguments, context.monitor);
}

} // namespace

void DrawFigure(EntryDrawContext& context, std::string_view head, std::string_view arguments) {
    if (head == "LINE")
        DrawLine(context, arguments);
    else if (head == "BOX")
        DrawBox(context, arguments);
    else if (head == "ELLIPSE")
        DrawEllipse(context, arguments);
    else if (head == "FILL")
        DrawFill(context, arguments);
    else if (head == "PENCIL")
        DrawStroke(context, arguments, false);
    else if (head == "ERASER")
        DrawStroke(context, arguments, true);
    else if (head == "IMAGE")
        DrawPictureEntry(context, arguments);
    else if (head == "LEGEND")
        DrawLegend(context, arguments);
}

// The font is put back afterwards; the text colour stays for the following entries.
void DrawTextEntry(EntryDrawContext& context, std::string_view text) {
    DrawTextFields(context, ParseTextEntry(text));
}

ScreenPixel DrawTextFields(EntryDrawContext& context, const TextEntryFields& fields) {
    Canvas& canvas = context.canvas;
    const FontSpec saved = canvas.font();
    canvas.setFontFaceName(fields.faceName);
    canvas.setFontSize(fields.size);
    canvas.setFontBold(fields.bold);
    canvas.setFontItalic(fields.italic);
    canvas.setFontStrikeout(fields.strikeout);
    canvas.setFontUnderline(fields.underline);
    canvas.setTextColour(fields.colour);
    const double x = LeadingNumber(fields.x);
    const double y = LeadingNumber(fields.y);
    const ScreenPoint place =
        fields.mathCoordinates ? Map(context.mapper, x, y) : ScreenPoint{x, y};
    const ScreenPixel corner{TruncateToPixel(place.x), TruncateToPixel(place.y)};
    canvas.text(corner.x, corner.y, fields.text);
    canvas.setFont(saved);
    return corner;
}

} // namespace mivaro
