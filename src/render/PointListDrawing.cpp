#include "render/PointListDrawing.h"

#include "document/NumberText.h"
#include "entries/EntrySyntax.h"
#include "raster/DrawMonitor.h"
#include "raster/SegmentClipping.h"
#include "render/CoordinateMapper.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace mivaro {
namespace {

// SplitFields by commas without copying: the fields are views of the text. A stroke holds
// thousands of them, read at every Redraw.
std::vector<std::string_view> FieldViews(std::string_view text) {
    std::vector<std::string_view> fields;
    if (text.empty())
        return fields;
    fields.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1);
    std::size_t start = 0;
    for (std::size_t end = text.find(','); end != std::string_view::npos;
         end = text.find(',', start)) {
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

} // namespace

void DrawPointList(Canvas& canvas, const CoordinateMapper& mapper, std::string_view text,
                   DrawMonitor& monitor) {
    const std::vector<std::string_view> fields = FieldViews(text);
    if (fields.size() <= 2)
        return;
    const bool math = IsMathFlag(fields[0]);
    // Point i (0-based) is fields 2i + 1 and 2i + 2; a lone trailing x is ignored.
    const auto point = [&](std::size_t i) {
        const double x = LeadingNumber(fields[2 * i + 1]);
        const double y = LeadingNumber(fields[2 * i + 2]);
        if (!math)
            return ScreenPoint{x, y};
        return mapper.ApplyAxisTransform({mapper.MathToScreenX(x), mapper.MathToScreenY(y)});
    };
    const std::size_t segments = (fields.size() - 3) / 2;
    ScreenPoint from = point(0);
    for (std::size_t i = 1; i <= segments; ++i) {
        if (!monitor.keepGoing())
            return;
        const ScreenPoint to = point(i);
        DrawSegment(canvas, from, to);
        from = to;
    }
}

} // namespace mivaro
