// Function and parametric curves: columns and domains, poles, the axis transform, parametric
// sampling and its defaults, compile failures, huge values, cancellation, and a whole Draw.
#include "render/CurvePlotter.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "expression/ExpressionCompiler.h"
#include "expression/ExpressionEvaluator.h"
#include "platform/RasterCanvas.h"
#include "raster/DrawMonitor.h"
#include "raster/RecordingCanvas.h"
#include "raster/SegmentClipping.h"
#include "render/CoordinateMapper.h"
#include "render/EntryDrawContext.h"
#include "render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace mivaro {
namespace {

using test::RecordingCanvas;
using Line = RecordingCanvas::Line;

// Canvas size used by every scene here. The expected pixels put the origin at its centre, column
// 288 and row 172, with 20 pixels per unit, so math x = 1 lies at column 308.
constexpr int Width = 576;
constexpr int Height = 344;
// Pen colour set by CurveScene::Draw, so every expected Line carries it. White is the background
// that the full-render test expects just off the curve.
constexpr int Ink = 0x0000FF;
constexpr int White = 0xFFFFFF;

// A document with one entry, drawn straight through the curve plotter.
struct CurveScene {
    Document document = DefaultDocument();
    ApplicationState state;
    // Entry numbers that the plotter reported through entryChanged, in order. The parametric tests
    // expect {1} exactly when the entry's domain or step was rewritten to a default.
    std::vector<std::size_t> changed;
    // Copied into the draw context on each Draw, so it can be switched between two Lines calls on
    // the same scene.
    bool breakAtPoles = false;

    // The entry becomes entry 1 of the record, and Draw plots only that number.
    explicit CurveScene(DrawEntry entry) { document.record.append(std::move(entry)); }

    // Builds a new mapper and monitor on each call, so two draws repeat the same work. Only what
    // the plotter wrote into the document, such as a defaulted domain, carries over to the next
    // draw.
    void Draw(Canvas& canvas, DrawProgress progress = {}) {
        CoordinateMapper mapper(document.settings, canvas);
        // The sample range is set before plotting. The batching test takes its first and last
        // columns from the same call.
        mapper.UpdateSampleRange();
        DrawMonitor monitor(std::move(progress), 1);
        // Each report is only appended to changed; nothing is redrawn in response.
        const std::function<void(std::size_t)> entryChanged = [this](std::size_t number) {
            changed.push_back(number);
        };
        EntryDrawContext context{canvas, mapper, document, state, monitor, nullptr, entryChanged};
        context.breakAtPoles = breakAtPoles;
        // Recorded lines carry the current pen colour, so it is set before plotting to match the
        // expected Ink.
        canvas.setPenColour(Ink);
        // The entry's type picks the parametric or the function plotter.
        if (document.record.entry(1).type == EntryType::Parametric)
            PlotParametric(context, 1);
        else
            PlotFunction(context, 1);
    }

    // Draws on a new RecordingCanvas of the standard size and returns every segment in drawing
    // order.
    std::vector<Line> Lines() {
        RecordingCanvas canvas(Width, Height);
        Draw(canvas);
        return canvas.lines;
    }
};

// DrawEntry is filled positionally: text, type, form, domain and step. Functions get a step of 0.
DrawEntry Function(std::string expression, std::string domain,
                   FormulaForm form = FormulaForm::Normal) {
    return {std::move(expression), EntryType::Function, form, std::move(domain), 0.0f};
}

// The step travels in span. The SamplesPerIntervalAndDefaults cases show that 0, or any value not
// above 1e-7, is replaced by 0.1.
DrawEntry Parametric(std::string expression, std::string domain, float span) {
    return {std::move(expression), EntryType::Parametric, FormulaForm::Normal, std::move(domain),
            span};
}

// At 20 pixels per unit, [0,1] spans columns 288 to 308, which gives 20 one-column segments. Open
// bounds start and end one column inside. In [0.025,1], 0.025 is half a pixel, 288.5, so the piece
// starts at 289.
TEST(PlotFunction, ColumnsOfEachDomainInterval) {
    // Pieces are {first column, last column}; y = x puts column c at row 460 - c.
    const struct {
        const char* reason;
        const char* domain;
        std::vector<std::pair<int, int>> pieces;
    } cases[] = {
        {"closed bounds", "[0,1]", {{288, 308}}},
        {"open bounds move in by one column", "(0,1)", {{289, 307}}},
        {"unbounded on both sides", "(i,a)", {{5, 571}}},
        {"empty domain is the whole range", "", {{5, 571}}},
        {"a single piece is the whole range", "[0", {{5, 571}}},
        {"bounds beyond the sample range are clipped", "[-100,100]", {{5, 571}}},
        {"two intervals are not joined", "(0,1),(2,3)", {{289, 307}, {329, 347}}},
        {"an incomplete last interval is ignored", "[0,1],[2", {{288, 308}}},
        {"half a pixel rounds away from zero", "[0.025,1]", {{289, 308}}},
        {"reversed bounds draw nothing", "[1,0]", {}},
        {"a single column draws nothing", "[0,0]", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reason) + ": " + c.domain);
        std::vector<Line> expected;
        // Each piece yields one segment per neighbouring column pair, first to last - 1, and each
        // segment drops one row as x grows by one column.
        for (const auto& [first, last] : c.pieces)
            for (int x = first; x < last; ++x)
                expected.push_back({x, 460 - x, x + 1, 459 - x, Ink, 1});
        // A new scene per case, so a default written into one entry cannot leak into the next
        // case.
        EXPECT_EQ(CurveScene(Function("y=x", c.domain)).Lines(), expected);
    }
}

TEST(PlotFunction, PoleIsJoinedAndTheUndefinedPointLiesOnTheAxis) {
    const std::vector<Line> lines = CurveScene(Function("1/x", "")).Lines();
    // The full range 5..571 gives 566 segments, so the segment starting at column c sits at index
    // c - 5. Column 287 is x = -0.05, y = -20, row 572, and column 289 is row -228. Column 288 is
    // x = 0, where 1/x is undefined; it is drawn at row 172 on the x axis, and both neighbours
    // join to it.
    ASSERT_EQ(lines.size(), 566u);
    EXPECT_EQ(lines[287 - 5], (Line{287, 572, 288, 172, Ink, 1}));
    EXPECT_EQ(lines[288 - 5], (Line{288, 172, 289, -228, Ink, 1}));
}

// The segments of columns first..last computed one column at a time, straight from the mapper.
std::vector<Line> ColumnByColumn(CurveScene& scene, int first, int last) {
    RecordingCanvas canvas(Width, Height);
    // UpdateSampleRange is not called here, because only the mapper's coordinate conversions are
    // used and the caller supplies the columns.
    const CoordinateMapper mapper(scene.document.settings, canvas);
    CompiledExpression compiled;
    EXPECT_TRUE(CompileExpression(ExpressionBody(scene.document.record.entry(1).expression),
                                  scene.document, compiled));
    // Maps one column as a lone evaluation would: math x from the column, y through the compiled
    // expression, then a screen row, then the axis transform if one is set, and finally truncation
    // toward zero to int.
    const auto point = [&](int column) {
        const double y =
            EvaluateExpression(compiled, mapper.ScreenToMathX(column), scene.document.variables);
        ScreenPoint p{double(column), mapper.MathToScreenY(y)};
        if (mapper.HasAxisTransform())
            p = mapper.ApplyAxisTransform(p);
        return std::pair{static_cast<int>(p.x), static_cast<int>(p.y)};
    };
    std::vector<Line> lines;
    // Each inner column is evaluated twice, as the end of one segment and the start of the next,
    // so nothing carries over between columns.
    for (int x = first; x < last; ++x) {
        const auto [x1, y1] = point(x);
        const auto [x2, y2] = point(x + 1);
        lines.push_back({x1, y1, x2, y2, Ink, 1});
    }
    return lines;
}

TEST(PlotFunction, BatchedColumnsMatchOneAtATimeEvaluation) {
    const struct {
        const char* reason;
        std::array<double, 2> angles;
        int first, last;
    } cases[] = {
        {"no transform", {0, 0}, 5, 571},
        {"skewed axes", {20, 35}, 5, 571},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // The expression mixes a variable, a pole at x = 3 and smooth terms. Any column that the
        // batching drops, repeats or evaluates with the wrong x changes the comparison.
        CurveScene scene(Function("y=k*sin(x)+x^2/7-1/(x-3)", ""));
        scene.document.variables.append({"k", 2.5});
        scene.document.settings.axisAngle = c.angles;
        RecordingCanvas canvas(Width, Height);
        CoordinateMapper mapper(scene.document.settings, canvas);
        mapper.UpdateSampleRange();
        // First and last columns come from the rounded sample range, which is the span the plotter
        // itself walks.
        const int first = static_cast<int>(std::round(mapper.sampleRange().xmin));
        const int last = static_cast<int>(std::round(mapper.sampleRange().xmax));
        EXPECT_GT(last - first, 512) << "spans several batches";
        EXPECT_EQ(scene.Lines(), ColumnByColumn(scene, first, last));
    }
}

TEST(PlotFunction, SegmentsReachingPastTheGuardBoxShowTheSamePixels) {
    // The far ends lie beyond the guard box but still fit an int, so the canvas can draw the
    // unclipped segments for comparison.
    for (const std::array<double, 2> angles : {std::array<double, 2>{0, 0}, {30, 30}, {10, 50}}) {
        SCOPED_TRACE(angles[0]);
        // Only columns 287 to 289 are sampled. With no transform, x = -0.05 gives y of about -5e7
        // and a row of about 1e9, which still fits an int. Column 288 gives y = 0.3, row 166.
        CurveScene scene(Function("10^9*x+0.3", "[-0.05,0.05]"));
        scene.document.settings.axisAngle = angles;
        RasterCanvas clipped(Width, Height);
        scene.Draw(clipped);
        RasterCanvas exact(Width, Height);
        exact.setPenColour(Ink);
        // The reference draws the same two segments, unclipped, with the canvas's own line
        // routine.
        const std::vector<Line> lines = ColumnByColumn(scene, 287, 289);
        for (const Line& line : lines)
            exact.line(line.x1, line.y1, line.x2, line.y2);
        // Confirms that the far end really lies outside the guard box, so the comparison does
        // exercise clipping.
        EXPECT_FALSE(GuardBox::Around(exact).contains({double(lines[0].x1), double(lines[0].y1)}));
        // Whole images are compared rather than segments, because clipping moves the endpoints but
        // must leave the same visible pixels.
        EXPECT_TRUE(clipped.image() == exact.image());
        EXPECT_FALSE(exact.image() == RasterCanvas(Width, Height).image()) << "something shows";
    }
}

TEST(PlotFunction, RotationTurnsAHorizontalLineUpright) {
    // A constant y = 1 with both axes turned by 90 degrees should come out as a vertical line, one
    // unit (20 pixels) left of column 288, running nearly the full 344 rows.
    CurveScene scene(Function("1", ""));
    scene.document.settings.axisAngle = {90, 90};
    const std::vector<Line> lines = scene.Lines();
    ASSERT_FALSE(lines.empty());
    int top = Height;
    int bottom = 0;
    for (const Line& line : lines) {
        EXPECT_NEAR(line.x1, 268, 1) << "20 pixels left of the origin";
        EXPECT_NEAR(line.x2, 268, 1);
        top = std::min({top, line.y1, line.y2});
        bottom = std::max({bottom, line.y1, line.y2});
    }
    EXPECT_LE(top, 6);
    EXPECT_GE(bottom, 338);
}

TEST(PlotFunction, TavelFormUsesTheEntrysColumn) {
    CurveScene scene(Function("y=a3xE", "[0,1]", FormulaForm::Tavel));
    // The column is tied to entry number 1, the scene's only entry.
    scene.document.tavel.append(TavelColumn{1, {2.0}});
    const std::vector<Line> lines = scene.Lines();
    // The expected segments fall two rows per column, from row 172 at x = 0 to row 132 at x = 1, a
    // slope of 2 that matches the 2.0 stored in the column. The 20 segments cover columns 288 to
    // 308.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front(), (Line{288, 172, 289, 170, Ink, 1}));
    EXPECT_EQ(lines.back(), (Line{307, 134, 308, 132, Ink, 1}));
}

TEST(PlotParametric, SamplesPerIntervalAndDefaults) {
    const struct {
        const char* reason;
        const char* domain;
        float span;
        std::vector<int> samples; // per interval
        const char* domainAfter;
        float spanAfter;
    } cases[] = {
        {"the step drifts but ends within tolerance of 6.3",
         "[0,6.3]",
         0.1f,
         {64},
         "[0,6.3]",
         0.1f},
        {"open bounds move in by one step", "(0,1)", 0.1f, {9}, "(0,1)", 0.1f},
        {"two intervals are two polylines", "[0,1],[2,3]", 0.1f, {11, 11}, "[0,1],[2,3]", 0.1f},
        {"a reversed interval is its upper bound alone", "[1,0]", 0.1f, {1}, "[1,0]", 0.1f},
        {"a step past the end is cut back to it", "[0,1]", 0.3f, {5}, "[0,1]", 0.3f},
        {"missing range and step get their defaults", "", 0.0f, {999}, "(0,100)", 0.1f},
        {"a step not above 1e-7 gets the default", "[0,1]", 5e-8f, {11}, "[0,1]", 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reason) + ": " + c.domain);
        CurveScene scene(Parametric("x=cos(t);y=sin(t)", c.domain, c.span));
        const std::vector<Line> lines = scene.Lines();
        // A polyline of n samples gives n - 1 segments, so the expected count sums samples minus
        // one over the intervals. Examples: [0,1] with step 0.1 is 11 samples, and (0,1) drops
        // both ends to leave 9. Step 0.3 gives 0, 0.3, 0.6, 0.9 and the cut-back 1, which is 5.
        // The default (0,100) with step 0.1 gives 999.
        std::size_t expectedLines = 0;
        for (int samples : c.samples)
            expectedLines += static_cast<std::size_t>(samples - 1);
        EXPECT_EQ(lines.size(), expectedLines);
        const DrawEntry& entry = scene.document.record.entry(1);
        EXPECT_EQ(entry.domain, c.domainAfter);
        EXPECT_EQ(entry.span, c.spanAfter);
        // A change report is expected only when Draw rewrote the stored domain or step, and then
        // exactly once, for entry 1.
        const bool rewritten = entry.domain != c.domain || entry.span != c.span;
        EXPECT_EQ(scene.changed,
                  rewritten ? std::vector<std::size_t>{1} : std::vector<std::size_t>{});
    }
}

TEST(PlotParametric, CircleAndSeparateArcs) {
    const std::vector<Line> circle =
        CurveScene(Parametric("cos(t);sin(t)", "[0,6.3]", 0.1f)).Lines();
    // Radius 1 at 20 pixels per unit, so t = 0 puts the first point at column 308, row 172. The 64
    // samples on [0,6.3] give 63 segments, and the end lands within a pixel of the start because
    // 6.3 is just past 2π.
    ASSERT_EQ(circle.size(), 63u);
    EXPECT_EQ(circle.front().x1, 308);
    EXPECT_EQ(circle.front().y1, 172);
    EXPECT_NEAR(circle.back().x2, 308, 1) << "the circle closes";
    EXPECT_NEAR(circle.back().y2, 172, 1);

    const std::vector<Line> arcs =
        CurveScene(Parametric("cos(t);sin(t)", "[0,1],[2,3]", 0.1f)).Lines();
    // Each arc of 11 samples gives 10 segments. Index 9 ends the first arc near t = 1, and index
    // 10 starts the second at t = 2 instead of joining the two. Expected coordinates are truncated
    // with static_cast.
    ASSERT_EQ(arcs.size(), 20u);
    EXPECT_EQ(arcs[9].x2, static_cast<int>(288 + 20 * std::cos(1.0000000149)));
    EXPECT_EQ(arcs[10].x1, static_cast<int>(288 + 20 * std::cos(2.0)))
        << "the second arc starts anew";
    EXPECT_EQ(arcs[10].y1, static_cast<int>(172 - 20 * std::sin(2.0)));
}

TEST(CurvePlotter, EntriesThatDoNotCompileDrawNothing) {
    const struct {
        const char* reason;
        DrawEntry entry;
        const char* domainAfter;
    } cases[] = {
        {"empty function body", Function("y=", "[0,1]"), "[0,1]"},
        {"Tavel entry without a column", Function("a3xE", "[0,1]", FormulaForm::Tavel), "[0,1]"},
        {"parametric text without a semicolon", Parametric("cos(t)", "", 0), ""},
        {"parametric with a valid x and an empty y", Parametric("cos(t);y=", "", 0), "(0,100)"},
        {"parametric with an empty x", Parametric(";sin(t)", "[0,1]", 0.1f), "[0,1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        CurveScene scene(c.entry);
        EXPECT_TRUE(scene.Lines().empty());
        EXPECT_EQ(scene.document.record.entry(1).domain, c.domainAfter);
    }
}

// Pixels of the pen colour on a raster canvas after drawing the entry.
std::vector<std::pair<int, int>> InkPixels(CurveScene& scene) {
    RasterCanvas canvas(Width, Height);
    scene.Draw(canvas);
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (canvas.pixel(x, y) == Ink)
                ink.emplace_back(x, y);
    return ink;
}

TEST(CurvePlotter, HugeValuesDrawOnlyWhatIsVisible) {
    // Each curve crosses the canvas as one straight line through the origin (288, 172).
    enum Shape { Upright, Level, Diagonal };
    const struct {
        const char* reason;
        DrawEntry entry;
        std::array<double, 2> angles;
        Shape shape;
    } cases[] = {
        {"steep function", Function("10^300*x", ""), {0, 0}, Upright},
        {"steep function turned by 90 degrees", Function("10^300*x", ""), {90, 90}, Level},
        {"skew that turns infinity times 0 into no number",
         Function("10^300*x", ""),
         {30, 0},
         Upright},
        {"parametric with one huge coordinate",
         Parametric("t;10^300*t", "[-1,1]", 0.1f),
         {0, 0},
         Upright},
        {"parametric far beyond the box on both sides",
         Parametric("10^16*t;10^16*t", "[-1,1]", 0.1f),
         {0, 0},
         Diagonal},
        {"parametric with both coordinates huge",
         Parametric("10^300*t;10^300*t", "[-1,1]", 0.1f),
         {0, 0},
         Diagonal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        CurveScene scene(c.entry);
        scene.document.settings.axisAngle = c.angles;

        // First pass: every endpoint handed to the canvas must lie inside the guard box, however
        // large the math values are.
        RecordingCanvas recording(Width, Height);
        scene.Draw(recording);
        const GuardBox guard = GuardBox::Around(recording);
        for (const Line& line : recording.lines) {
            EXPECT_TRUE(guard.contains({double(line.x1), double(line.y1)}));
            EXPECT_TRUE(guard.contains({double(line.x2), double(line.y2)}));
        }

        // Second pass: a one-pixel line through the origin has one pixel per row, or one per
        // column when it is level, so the ink count equals the crossing length or one less.
        // Diagonal pixels satisfy x + y = 460, the screen form of y = x through (288, 172).
        const std::vector<std::pair<int, int>> ink = InkPixels(scene);
        const std::size_t across = c.shape == Level ? Width : Height;
        EXPECT_GE(ink.size(), across - 1);
        EXPECT_LE(ink.size(), across);
        for (const auto& [x, y] : ink) {
            if (c.shape == Upright)
                ASSERT_EQ(x, 288) << y;
            else if (c.shape == Level)
                ASSERT_NEAR(y, 172, 1) << x;
            else
                ASSERT_NEAR(x + y, 460, 1) << x << "," << y;
        }
    }
}

TEST(CurvePlotter, SettingsThatAreNotFiniteDrawNothing) {
    const struct {
        const char* reason;
        std::array<double, 2> angles;
        std::array<double, 2> origin;
    } cases[] = {
        {"NaN angle of the x axis", {NAN, 30}, {0, 0}},
        {"infinite angle of the y axis", {0, INFINITY}, {0, 0}},
        {"NaN origin", {30, 30}, {NAN, 0}},
        {"infinite origin", {0, 0}, {0, -INFINITY}},
    };
    // Each bad setting is tried with one function entry and one parametric entry, and neither may
    // produce a single segment.
    for (const auto& c : cases)
        for (const DrawEntry& entry :
             {Function("3*x^2-3", "[-3,3]"), Parametric("cos(t);sin(t)", "(0,100)", 0.1f)}) {
            SCOPED_TRACE(c.reason + (" " + entry.expression));
            CurveScene scene(entry);
            scene.document.settings.axisAngle = c.angles;
            scene.document.settings.origin = c.origin;
            EXPECT_TRUE(scene.Lines().empty());
        }
}

TEST(CurvePlotter, AnOriginFarOffTheCanvasHandsTheCanvasOnlyLinesInTheGuardBox) {
    // Every point 10^306 pixels below the canvas, where the cross products of the clipping
    // overflow for the columns beyond the canvas.
    CurveScene scene(Function("x", ""));
    // With the origin 10^306 pixels down, every point of y = x lies roughly that far below the
    // canvas.
    scene.document.settings.origin = {0, -1e306};
    scene.document.settings.margins = {-1000, -1000, -1000, -1000};
    RecordingCanvas recording(Width, Height);
    scene.Draw(recording);
    const GuardBox guard = GuardBox::Around(recording);
    // Only the endpoints are checked, so drawing nothing at all also passes.
    for (const Line& line : recording.lines) {
        ASSERT_TRUE(guard.contains({double(line.x1), double(line.y1)}));
        ASSERT_TRUE(guard.contains({double(line.x2), double(line.y2)}));
    }
}

TEST(CurvePlotter, CancellingStopsATinyStepPromptly) {
    // Step 2e-7 is just above the 1e-7 threshold, so it is kept rather than defaulted. Over
    // (0,100) it would need about 5e8 samples, so the draw has to end by cancellation.
    CurveScene scene(Parametric("cos(t);sin(t)", "(0,100)", 2e-7f));
    int asked = 0;
    RecordingCanvas canvas(Width, Height);
    // The callback allows the first two queries and refuses the third, so exactly three queries
    // are expected.
    scene.Draw(canvas, [&](std::size_t, std::size_t) { return ++asked < 3; });
    EXPECT_EQ(asked, 3);
    // The bounds expect one query per CheckInterval segments, with drawing stopping during the
    // third stretch.
    EXPECT_LE(canvas.lines.size(), 3 * DrawMonitor::CheckInterval);
    EXPECT_GE(canvas.lines.size(), 2 * DrawMonitor::CheckInterval);
}

// Goes through Renderer::DrawAll rather than the plotter, with the foreground colour set to Ink.
// For y = x, column 400 is x = 5.6 at row 60 and column 200 is x = -4.4 at row 260. The pixel one
// row below stays white.
TEST(CurvePlotter, FunctionEntryAppearsOnTheCanvasAfterADraw) {
    Document document = DefaultDocument();
    document.settings.colours[ForegroundColour] = Ink;
    document.record.append(Function("y=x", ""));
    ApplicationState state;
    RasterCanvas canvas(Width, Height);
    Renderer renderer(canvas, document, state);
    renderer.DrawAll();
    EXPECT_EQ(canvas.pixel(400, 60), Ink) << "x = 5.6";
    EXPECT_EQ(canvas.pixel(200, 260), Ink) << "x = -4.4";
    EXPECT_EQ(canvas.pixel(400, 61), White);
}

// A renderer keeps its compiled expressions from Redraw to Redraw; a new renderer for every
// Redraw compiles them all. Between Redraws a seeded random edit changes a variable's value or
// name, the variable list, the parameter's name or an entry's text, and both must draw the same.
TEST(CurvePlotter, KeptCompilationsDrawWhatNewOnesDraw) {
    // Entries 1 and 4 both start as a*x+b, so two entries can share the same text.
    const char* const functions[] = {"a*x+b", "sin(k*x)*a", "x^2/b-a", "a*x+b", "y=s*x", "k"};
    const char* const parametrics[] = {"a*cos(t);b*sin(t)", "t;t", "s*k;t", "cos(s);sin(s)*a"};
    const char* const names[] = {"a", "b", "k", "s", "t", "c"};
    Document document = DefaultDocument();
    document.settings.parameterName = "t";
    document.variables.append({"a", 2.0});
    document.variables.append({"b", -1.5});
    for (int i = 0; i < 4; ++i)
        document.record.append(Function(functions[i], ""));
    document.record.append(Parametric(parametrics[0], "[0,6.3]", 0.2f));
    document.record.append(Parametric(parametrics[1], "[-3,3]", 0.5f));
    ApplicationState state;
    RecordingCanvas kept(Width, Height);
    Renderer keeping(kept, document, state);
    // A fixed seed makes the 60 rounds of edits the same on every run.
    std::mt19937_64 random(19);
    const auto pick = [&](const auto& items) {
        return items[static_cast<std::size_t>(random() % std::size(items))];
    };
    for (int round = 0; round < 60; ++round) {
        std::vector<Variable> variables = document.variables.items();
        // The five edits are: a value set to an integer from -3 to 3; a rename that may duplicate
        // a name or take the parameter's; adding a variable up to four and then dropping the
        // first; switching the parameter between t and s; or new text of the same kind for one
        // entry.
        switch (random() % 5) {
        case 0:
            if (!variables.empty())
                variables[random() % variables.size()].value =
                    static_cast<double>(random() % 7) - 3;
            break;
        case 1:
            if (!variables.empty())
                variables[random() % variables.size()].name = pick(names);
            break;
        case 2:
            if (variables.size() < 4)
                variables.push_back({pick(names), 1.25});
            else
                variables.erase(variables.begin());
            break;
        case 3:
            document.settings.parameterName = random() % 2 ? "t" : "s";
            break;
        default: {
            const std::size_t number = 1 + random() % document.record.size();
            DrawEntry& entry = document.record.entry(number);
            entry.expression =
                entry.type == EntryType::Parametric ? pick(parametrics) : pick(functions);
        }
        }
        // The edited copy replaces the whole variable list at once.
        document.variables.assign(variables);
        SCOPED_TRACE(round);
        // The keeping renderer draws onto the same canvas every round, so its record is cleared
        // first.
        kept.lines.clear();
        keeping.Redraw();
        RecordingCanvas fresh(Width, Height);
        ApplicationState freshState;
        // A new renderer and application state per round compile everything anew and give the
        // reference drawing.
        Renderer(fresh, document, freshState).Redraw();
        ASSERT_EQ(kept.lines, fresh.lines);
        // Ensures the comparison is not between two empty drawings.
        ASSERT_FALSE(fresh.lines.empty());
    }
}

TEST(CurvePlotter, MoreTextsThanAreKeptDrawWhatNewCompilationsDraw) {
    // Beyond the kept ones a Draw compiles into the entry's own storage; the next Draw starts
    // afresh. A small canvas keeps the thousand curves short.
    Document document = DefaultDocument();
    // 1100 distinct texts, of which only entry 1 changes between rounds.
    for (int i = 0; i < 1100; ++i)
        document.record.append(Function("x/" + std::to_string(i + 1), ""));
    ApplicationState state;
    RecordingCanvas kept(24, 16);
    Renderer keeping(kept, document, state);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        document.record.entry(1).expression = "x*" + std::to_string(round);
        kept.lines.clear();
        keeping.Redraw();
        RecordingCanvas fresh(24, 16);
        ApplicationState freshState;
        Renderer(fresh, document, freshState).Redraw();
        ASSERT_EQ(kept.lines, fresh.lines);
    }
}

// With breaking at poles on, the lines drawn are those drawn with it off less the ones across a
// pole; each row names where those lie. Off, the lines are the ones every other test checks.
TEST(PlotCurve, BreaksJoinsOnlyAtPolesAndSteps) {
    const double pi = 3.14159265358979;
    // angle turns both axes, and unitY is the y unit in pixels, 20 unless a row sets it. At 400
    // the steps of x|0 grow taller than the 344-row canvas and count as breaks; at 20 they do not.
    const struct {
        const char* name;
        DrawEntry entry;
        std::vector<double> poles; // math x (or parameter) of every break
        double angle = 0.0;
        int unitY = 20;
    } rows[] = {
        {"tan",
         Function("tan(x)", "[-10,10]"),
         {-5 * pi / 2, -3 * pi / 2, -pi / 2, pi / 2, 3 * pi / 2, 5 * pi / 2}},
        {"reciprocal", Function("1/x", ""), {0.0}},
        {"double pole", Function("1/(x-0.5)^2", ""), {0.5}},
        {"steps too low to be steep", Function("x|0", "[-3.5,3.5]"), {}},
        {"steps taller than the area",
         Function("x|0", "[-3.5,3.5]"),
         {-3, -2, -1, 1, 2, 3},
         0.0,
         400},
        {"steep but continuous", Function("x^51", "(-1.2,1.2)"), {}},
        {"tan short of its poles", Function("tan(x)", "(-1.5,1.5)"), {}},
        {"half circle", Function("sqrt(1-x^2)", ""), {}},
        {"bounded oscillation", Function("sin(1/x)", ""), {}},
        {"tan on turned axes",
         Function("tan(x)", "[-10,10]"),
         {-5 * pi / 2, -3 * pi / 2, -pi / 2, pi / 2, 3 * pi / 2, 5 * pi / 2},
         30.0},
        {"parametric pole", Parametric("t;1/(t-2.05)", "[-1,5]", 0.1f), {2.05}},
        // The sample at the pole reads 0 (an undefined value), which splits the jump into two
        // that are not steep.
        {"parametric pole on a sample", Parametric("t;1/(t-2)", "[-1,5]", 0.1f), {}},
        {"parametric circle", Parametric("3*cos(t);3*sin(t)", "[0,7]", 0.1f), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CurveScene scene(row.entry);
        scene.document.settings.axisAngle = {row.angle, row.angle};
        scene.document.settings.unitSize[1] = row.unitY;
        // The same scene draws twice, first with joins everywhere and then breaking at poles.
        // Lines uses a new canvas each time.
        const std::vector<Line> joined = scene.Lines();
        scene.breakAtPoles = true;
        const std::vector<Line> broken = scene.Lines();

        // Walks the joined lines in order, matching the broken ones as a subsequence. Each joined
        // line left unmatched is one that breaking left out.
        std::vector<Line> missing;
        std::size_t kept = 0;
        for (const Line& line : joined) {
            if (kept < broken.size() && broken[kept] == line)
                ++kept;
            else
                missing.push_back(line);
        }
        EXPECT_EQ(kept, broken.size()) << "breaking only leaves lines out";
        // More than one segment may be missing around a pole, so only a lower bound is checked.
        ASSERT_EQ(missing.size() >= row.poles.size(), true) << missing.size();
        // Turned axes move columns away from what MathToScreenX gives, so the position checks run
        // only for upright axes.
        if (row.angle != 0.0)
            continue;
        RecordingCanvas canvas(Width, Height);
        CoordinateMapper mapper(scene.document.settings, canvas);
        const bool parametric = row.entry.type == EntryType::Parametric;
        // A line is near a pole when the pole's column lies within the line's x span widened by
        // one column. Parametric rows widen the right side by 2 more, the 0.1 step at 20 pixels
        // per unit.
        const auto near = [&](const Line& line, double pole) {
            // Parametric rows have x = t.
            const double column = mapper.MathToScreenX(pole);
            return std::min(line.x1, line.x2) - 1 <= column &&
                   column <= std::max(line.x1, line.x2) + 1 + (parametric ? 2 : 0);
        };
        // The check runs both ways: every pole has a missing line near it, and every missing line
        // lies near some pole.
        for (double pole : row.poles)
            EXPECT_TRUE(std::any_of(missing.begin(), missing.end(),
                                    [&](const Line& line) { return near(line, pole); }))
                << "no break at " << pole;
        for (const Line& line : missing)
            EXPECT_TRUE(std::any_of(row.poles.begin(), row.poles.end(),
                                    [&](double pole) { return near(line, pole); }))
                << "a break at column " << line.x1;
    }
}

} // namespace
} // namespace mivaro
