// The polyline of a pencil or eraser entry against a plain reading of its text with the entry
// field splitter, on seeded random texts: flags, empty fields, blanks, fractions, exponents,
// words, a lone trailing x.
#include "render/PointListDrawing.h"

#include "document/Document.h"
#include "document/NumberText.h"
#include "entries/EntrySyntax.h"
#include "raster/DrawMonitor.h"
#include "raster/RecordingCanvas.h"
#include "raster/SegmentClipping.h"
#include "render/CoordinateMapper.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace mivaro {
namespace {

using test::RecordingCanvas;

// Reads the text the plain way: field 0 is the flag, then x, y pairs are each taken by their
// leading number, and a lone last x is dropped. Math points go through the unit mapping and then
// the axis turn, and consecutive points are joined by DrawSegment.
void PlainPointList(Canvas& canvas, const CoordinateMapper& mapper, std::string_view text) {
    const std::vector<std::string> fields = SplitFields(text, ',');
    // A flag with at most one number gives no pair, and a single pair gives one point and so no
    // segment.
    if (fields.size() <= 2)
        return;
    const bool math = IsMathFlag(fields[0]);
    std::vector<ScreenPoint> points;
    for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
        const double x = LeadingNumber(fields[i]);
        const double y = LeadingNumber(fields[i + 1]);
        points.push_back(
            math ? mapper.ApplyAxisTransform({mapper.MathToScreenX(x), mapper.MathToScreenY(y)})
                 : ScreenPoint{x, y});
    }
    for (std::size_t i = 1; i < points.size(); ++i)
        DrawSegment(canvas, points[i - 1], points[i]);
}

TEST(DrawPointList, DrawsWhatAPlainReadingOfItsTextDraws) {
    const char* const flags[] = {"M", "m", "S", "", " M", "x"};
    const char* const numbers[] = {"12",  "-3",   "0",  " 4.5", "7.", "1e2", "-0",   "",
                                   "abc", "2e+1", "+9", "300",  "15", "-40", "1234", "5,"};
    // A fixed seed keeps the 2000 texts the same on every run.
    std::mt19937_64 random(404);
    Document document = DefaultDocument();
    // 30-degree axes make math points take the axis turn, not just the scale.
    document.settings.axisAngle = {30, 30};
    int drawn = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string text = flags[random() % std::size(flags)];
        // Between 0 and 13 number fields, and one text in eight ends with an empty field.
        const int fields = static_cast<int>(random() % 14);
        for (int i = 0; i < fields; ++i)
            text += std::string(",") + numbers[random() % std::size(numbers)];
        if (random() % 8 == 0)
            text += ',';
        RecordingCanvas fast(400, 300);
        RecordingCanvas plain(400, 300);
        const CoordinateMapper mapper(document.settings, fast);
        DrawMonitor monitor({}, 1);
        DrawPointList(fast, mapper, text, monitor);
        PlainPointList(plain, mapper, text);
        // Both readings must issue the same segments with the same ends, colour and width.
        ASSERT_EQ(fast.lines, plain.lines) << "'" << text << "'";
        drawn += fast.lines.empty() ? 0 : 1;
    }
    EXPECT_GT(drawn, 1000) << "most texts draw something";
}

} // namespace
} // namespace mivaro
