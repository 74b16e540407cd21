#include "render/PointListDrawing.h"

#include "document/NumberText.h"
#include "render/CoordinateMapper.h"
#include "render/DrawMonitor.h"
#include "render/EntrySyntax.h"
#include "render/SegmentClipping.h"

#include <vector>

namespace mivaro {

void DrawPointList(Canvas& canvas, const CoordinateMapper& mapper, std::string_view text,
                   DrawMonitor& monitor) {
    const std::vector<std::string> fields = SplitFields(text, ',');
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
