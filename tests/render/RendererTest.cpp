#include "render/Renderer.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "raster/MemoryCanvas.h"
#include "raster/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

using test::RecordingCanvas;

struct RendererFixture : ::testing::Test {
    Document document = DefaultDocument();
    ApplicationState state;
    RecordingCanvas canvas{576, 344};
    Renderer renderer{canvas, document, state};

    void AddEntries(int count) {
        DrawEntry entry;
        entry.expression = "LINE(S,0,0,1,1)";
        entry.type = EntryType::Figure;
        for (int i = 0; i < count; ++i)
            document.record.append(entry);
    }
};

TEST_F(RendererFixture, DrawsBothAxesYFirstWithTheAxisPenThenSetsThePenSize) {
    document.settings.sizes[AxisSize] = 3;
    document.settings.sizes[PenSize] = 2;
    document.settings.colours[BackgroundColour] = 0x336699;
    renderer.DrawAll();
    EXPECT_EQ(canvas.penWidths, (std::vector<int>{3, 2}));
    EXPECT_EQ(canvas.backgroundColour(), 0x336699);
    ASSERT_EQ(canvas.polygons.size(), 2u);
    EXPECT_EQ(canvas.polygons[0].xy.at(0), 288) << "the y arrow comes first";
    EXPECT_EQ(canvas.polygons[1].xy.at(0), 571);
    for (const auto& line : canvas.lines)
        EXPECT_EQ(line.width, 3);
    EXPECT_EQ(canvas.clears, 0) << "a Draw paints over what is there";
}

TEST_F(RendererFixture, SkipsAnAxisWhoseFlagIsOff) {
    document.settings.drawAxis = {false, true};
    renderer.DrawAll();
    ASSERT_EQ(canvas.polygons.size(), 1u);
    EXPECT_EQ(canvas.polygons[0].xy.at(0), 288);

    canvas = RecordingCanvas(576, 344);
    document.settings.drawAxis = {false, false};
    renderer.DrawAll();
    EXPECT_TRUE(canvas.lines.empty());
    EXPECT_TRUE(canvas.texts.empty());
}

TEST_F(RendererFixture, SampleRangeFollowsTheCanvasAtEveryDraw) {
    renderer.DrawAll();
    EXPECT_EQ(renderer.mapper().sampleRange(), (SampleRange{5, 571}));
    canvas.resize(300, 200);
    renderer.DrawAll();
    EXPECT_EQ(renderer.mapper().sampleRange(), (SampleRange{5, 295}));
}

TEST_F(RendererFixture, EmptyRecordLeavesTheFlags) {
    state.canvasHasImage = false;
    state.transformChanged = true;
    renderer.DrawAll();
    EXPECT_FALSE(state.canvasHasImage);
    EXPECT_TRUE(state.transformChanged);
    EXPECT_FALSE(renderer.ShouldOfferColourChange());
}

TEST_F(RendererFixture, DrawingARecordMarksTheCanvasAndTakesTheTransform) {
    AddEntries(1);
    state.transformChanged = true;
    renderer.DrawAll();
    EXPECT_TRUE(state.canvasHasImage);
    EXPECT_FALSE(state.transformChanged);

    state.transformChanged = true;
    EXPECT_TRUE(renderer.ShouldOfferColourChange());
    renderer.Redraw();
    EXPECT_EQ(canvas.clears, 1);
    EXPECT_TRUE(state.canvasHasImage);

    renderer.ClearCanvas();
    EXPECT_EQ(canvas.clears, 2);
    EXPECT_FALSE(state.canvasHasImage);
    EXPECT_EQ(document.record.size(), 1u) << "clearing leaves the document alone";
}

TEST(RendererClear, ClearsToTheDocumentsBackgroundColour) {
    Document document = DefaultDocument();
    ApplicationState state;
    test::MemoryCanvas canvas(40, 30, true);
    Renderer renderer(canvas, document, state);
    constexpr int Blue = 0xFF0000;
    constexpr int Red = 0x0000FF;

    document.settings.colours[BackgroundColour] = Blue;
    renderer.Redraw();
    EXPECT_EQ(canvas.pixel(1, 1), Blue) << "the first Redraw of a document";
    document.settings.colours[BackgroundColour] = Red;
    renderer.ClearCanvas();
    EXPECT_EQ(canvas.pixel(1, 1), Red);
}

TEST_F(RendererFixture, ProgressCountsEntriesAndCanStop) {
    AddEntries(3);
    document.record.entry(2).expression.clear(); // skipped, still counted
    std::vector<std::size_t> reports;
    renderer.DrawAll([&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 3u);
        reports.push_back(done);
        return done < 2;
    });
    EXPECT_EQ(reports, (std::vector<std::size_t>{1, 2}));
}

TEST_F(RendererFixture, ACancelInsideTheAxesDrawsNoEntry) {
    AddEntries(1);
    document.settings.tickSpan = {1e-6, 1e-6};
    renderer.DrawAll([](std::size_t done, std::size_t total) {
        EXPECT_EQ(done, 0u);
        EXPECT_EQ(total, 1u);
        return false;
    });
    EXPECT_TRUE(canvas.polygons.empty()) << "the y axis stopped before its arrow";
    for (const auto& line : canvas.lines)
        EXPECT_NE(line.x2, 1) << "the entry LINE(S,0,0,1,1) is not drawn";
    EXPECT_FALSE(state.canvasHasImage);
    EXPECT_EQ(canvas.penWidths.back(), document.settings.sizes[PenSize]);
}

TEST_F(RendererFixture, EntriesDrawWithTheForegroundColour) {
    AddEntries(1);
    document.settings.colours[ForegroundColour] = 0x0000FF;
    renderer.DrawAll();
    EXPECT_EQ(canvas.penColour(), 0x0000FF);
}

} // namespace
} // namespace mivaro
