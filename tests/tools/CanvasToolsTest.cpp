/*
 * Drives the canvas tools of the ToolsTest fixture by setting the current tool and document
 * settings, then pressing, ticking, moving and releasing the pointer, either directly or through
 * the fixture's Stroke and Click helpers. Each test then reads what the tools left behind: the
 * appender's entries, canvas pixels, repaint areas, the running stroke clock, picks and the
 * document-modified flag. Pencil and eraser points are gathered only on ticks of their own clock,
 * while fill and pick act on the release point.
 */
#include "ToolsFixture.h"

namespace mivaro::testing {
namespace {

using CanvasToolsTest = ToolsTest;

constexpr int Black = 0x000000;
constexpr int White = 0xFFFFFF;

// Treats the rectangle as half-open, with left and top inside and right and bottom outside, so a
// repaint area {0, 11, Width, Height} holds (0, 11) but not (Width, 11).
bool Contains(const PixelRect& area, CanvasPoint point) {
    return point.x >= area.left && point.x < area.right && point.y >= area.top &&
           point.y < area.bottom;
}

TEST_F(CanvasToolsTest, AOneSegmentPencilStrokeIsDrawnAndRecordedWithItsTwoPoints) {
    Stroke(ToolKind::Pencil, {{10, 20}, {15, 22}});

    EXPECT_EQ(EntryTexts(), std::vector<std::string>{"PENCIL(S,10,20,15,22)"});
    EXPECT_EQ(appender.entries[0],
              (DrawEntry{"PENCIL(S,10,20,15,22)", EntryType::Figure, FormulaForm::None, "", 0.0f}));
    EXPECT_EQ(canvas.pixel(10, 20), Black) << "drawn at once";
    // (12, 21) lies between the two ends, so the whole segment is drawn and not only its end
    // points.
    EXPECT_EQ(canvas.pixel(12, 21), Black);
    EXPECT_FALSE(host.running) << "the release stops the pencil clock";
    EXPECT_TRUE(state.documentModified);
    ASSERT_EQ(repaint.areas.size(), 1u);
    EXPECT_TRUE(Contains(repaint.areas[0], {10, 20}) && Contains(repaint.areas[0], {15, 22}));
    EXPECT_FALSE(Contains(repaint.areas[0], {40, 20})) << "only the segment is shown again";
}

TEST_F(CanvasToolsTest, TheStrokeRunsItsOwnClockAndFollowsThePointerOnlyWhenItMoves) {
    state.currentTool = ToolKind::Pencil;
    tools.pressed({5, 5});
    EXPECT_EQ(host.running, StrokeKind::Pencil);
    EXPECT_EQ(repaint.areas.size(), 0u) << "the press draws nothing";
    // Trace: the pencil ticks see (8,5) three times and (12,9) twice. A point is kept only when it
    // differs from the last kept one, so each is added once after the press point (5,5).
    for (const CanvasPoint pointer : {CanvasPoint{8, 5}, {8, 5}, {8, 5}, {12, 9}, {12, 9}}) {
        host.pointer = pointer;
        tools.tick(StrokeKind::Eraser); // the other clock does not move this stroke
        tools.tick(StrokeKind::Pencil);
    }
    EXPECT_EQ(tools.strokePoints(), (std::vector<int>{5, 5, 8, 5, 12, 9}));
    EXPECT_EQ(tools.strokeAnchor(), (CanvasPoint{12, 9}));
    tools.released({30, 30});
    EXPECT_EQ(EntryTexts(), std::vector<std::string>{"PENCIL(S,5,5,8,5,12,9)"})
        << "a resting pointer adds no points; the release point is not recorded";
    EXPECT_TRUE(tools.strokePoints().empty());
}

TEST_F(CanvasToolsTest, AnEraserStrokeUsesTheBackgroundColourAndTheEraserThickness) {
    // The canvas is cleared to Black while the document's background is Green, so the checks show
    // that the eraser paints the document's background and not the canvas's.
    canvas.setBackgroundColour(Black);
    canvas.clear();
    constexpr int Green = 0x00FF00;
    document.settings.colours[BackgroundColour] = Green;
    document.settings.sizes[EraserSize] = 5;
    document.settings.sizes[PencilSize] = 1;

    Stroke(ToolKind::Eraser, {{10, 20}, {40, 20}});

    EXPECT_EQ(EntryTexts(), std::vector<std::string>{"ERASER(S,10,20,40,20)"});
    EXPECT_EQ(canvas.penWidth(), 5);
    EXPECT_EQ(canvas.penColour(), Green);
    EXPECT_EQ(canvas.pixel(25, 20), Green);
    // A 5-pixel pen centred on y = 20 covers rows 18 to 22, so row 22 is erased and row 24 keeps
    // the cleared Black.
    EXPECT_EQ(canvas.pixel(25, 22), Green) << "five pixels wide";
    EXPECT_EQ(canvas.pixel(25, 24), Black);
    EXPECT_TRUE(Contains(repaint.areas.at(0), {25, 22}));
}

TEST_F(CanvasToolsTest, AClickWithoutMovementAddsNothingButMarksTheDocument) {
    for (const ToolKind tool : {ToolKind::Pencil, ToolKind::Eraser}) {
        state.documentModified = false;
        Click(tool, {7, 7});
        EXPECT_TRUE(appender.entries.empty());
        EXPECT_TRUE(state.documentModified);
        EXPECT_FALSE(host.running);
        EXPECT_EQ(canvas.pixel(7, 7), White);
    }
}

TEST_F(CanvasToolsTest, StrokePointsOutsideTheCanvasAreRecordedAsTheyAre) {
    Stroke(ToolKind::Pencil, {{5, 5}, {-10, 70}, {200, -3}});
    EXPECT_EQ(EntryTexts(), std::vector<std::string>{"PENCIL(S,5,5,-10,70,200,-3)"});
}

TEST_F(CanvasToolsTest, AFillPaintsTheRegionAndRecordsTheForegroundColour) {
    document.settings.colours[ForegroundColour] = 255 + 128 * 256; // red 255, green 128, blue 0
    canvas.setPenColour(Black);
    canvas.line(0, 10, Width, 10); // a wall: the fill stays below it

    Click(ToolKind::Fill, {30, 20});

    // Trace: the stored 255 + 128 * 256 = 0x0080FF keeps red in the low byte. The entry writes it
    // red first as #FF8000, and the canvas pixel below reads back the same 0x0080FF.
    ASSERT_EQ(EntryTexts(), std::vector<std::string>{"FILL(S,30,20,#FF8000)"});
    EXPECT_EQ(appender.entries[0].type, EntryType::Figure);
    EXPECT_EQ(canvas.pixel(0, Height - 1), 0x0080FF);
    EXPECT_EQ(canvas.pixel(0, 5), White);
    // Only the rows under the wall are repainted: from y = 11, just below the line at y = 10, down
    // to the bottom, across the full width.
    EXPECT_EQ(repaint.areas, (std::vector<PixelRect>{{0, 11, Width, Height}}));
    EXPECT_TRUE(state.documentModified);
}

TEST_F(CanvasToolsTest, AReleaseOutsideTheCanvasNeitherFillsNorPicks) {
    // Each point lies one past an edge of the half-open canvas: x = -1, x = Width and y = Height.
    for (const CanvasPoint outside : {CanvasPoint{-1, 5}, {Width, 5}, {5, Height}}) {
        Click(ToolKind::Fill, outside);
        Click(ToolKind::PickColour, outside);
    }
    EXPECT_TRUE(appender.entries.empty());
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(document.settings.colours, DefaultDocument().settings.colours);
    EXPECT_FALSE(state.documentModified);
}

TEST_F(CanvasToolsTest, APickReplacesTheChosenColourOrTheForegroundWhileTheDesignWindowIsHidden) {
    constexpr int Picked = 0x123456;
    struct Case {
        const char* name;
        bool designShown;
        int target; // "应用于：" index
        int slot;
    };
    // With the design window hidden, a background target falls back to foreground slot 1. With it
    // shown, target 1 writes slot 2, target 2 writes slot 3, and target 0 writes slot 1.
    const Case cases[] = {
        {"background chosen, design window hidden: foreground", false, 1, 1},
        {"background chosen, design window shown", true, 1, 2},
        {"axis colour chosen, design window shown", true, 2, 3},
        {"foreground chosen", true, 0, 1},
    };
    canvas.setPenColour(Picked);
    canvas.line(3, 3, 4, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document = DefaultDocument();
        state.documentModified = false;
        picks.clear();
        colourPick.chooseTarget(c.target);
        const int swatchBefore = colourPick.originalColour();
        designShown = c.designShown;

        Click(ToolKind::PickColour, {3, 3});

        std::array<int, 5> expected = DefaultDocument().settings.colours;
        expected[std::size_t(c.slot - 1)] = Picked;
        EXPECT_EQ(document.settings.colours, expected);
        EXPECT_EQ(picks, (std::vector<std::pair<int, int>>{{c.slot, Picked}}));
        // The original-colour swatch follows the pick only while the design window is shown. While
        // it is hidden, the swatch keeps the colour it had before the pick.
        EXPECT_EQ(colourPick.originalColour(), c.designShown ? Picked : swatchBefore);
        EXPECT_TRUE(state.documentModified);
    }
    EXPECT_TRUE(appender.entries.empty()) << "a pick adds no entry";
}

TEST_F(CanvasToolsTest, PointerMovesShowColourAndPositionOnlyWhileTheDesignWindowIsShown) {
    canvas.setPenColour(0x0000FF);
    canvas.line(3, 4, 4, 4);

    designShown = false;
    tools.moved({3, 4});
    EXPECT_EQ(pointerFeedback.position(), "*");
    EXPECT_FALSE(pointerFeedback.colour());

    designShown = true;
    tools.moved({3, 4});
    EXPECT_EQ(pointerFeedback.position(), "3,4");
    EXPECT_EQ(pointerFeedback.colour(), 0x0000FF);
    tools.moved({-2, 4});
    EXPECT_EQ(pointerFeedback.position(), "3,4") << "off the canvas";
}

TEST_F(CanvasToolsTest, ToolsWithoutCanvasBehaviourLeaveCanvasAndDocumentAlone) {
    for (const ToolKind tool : {ToolKind::Brush, ToolKind::InsertText, ToolKind::AddFunction,
                                ToolKind::AddFigure, ToolKind::AddParametric}) {
        Stroke(tool, {{10, 10}, {20, 20}});
        EXPECT_FALSE(host.running);
    }
    EXPECT_TRUE(appender.entries.empty());
    EXPECT_TRUE(repaint.areas.empty());
    EXPECT_FALSE(state.documentModified);
}

} // namespace
} // namespace mivaro::testing
