/*
 * Tests the thickness row, which edits an int thickness and a modified flag held by the caller
 * through references passed to its constructor. Typing in the box or moving the slider writes the
 * thickness and sets the flag, while refresh only shows the current value. Each view shows a
 * slider clamped to 1 to 20, the box text, and a preview one wider than the thickness.
 */
#include "tools/ThicknessRow.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

struct BoxCase {
    const char* name;
    const char* typed;
    int thickness; // also the slider position
    const char* box;
};

TEST(ThicknessRowTest, TypingInTheBoxMovesTheSliderWithinItsRange) {
    // A number above 20 is clamped and the box rewritten as 20, unless it exceeds 20 by less than
    // a tolerance; other text stays as typed. Fractions truncate, a leading number is read before
    // trailing text, and zero, negatives, empty or non-numeric text all give thickness 1.
    const BoxCase cases[] = {
        {"in range", "7", 7, "7"},
        {"above the range: the box says 20", "35", 20, "20"},
        {"the largest", "20", 20, "20"},
        {"a fraction is truncated and kept as typed", "7.9", 7, "7.9"},
        {"above 20 by less than the tolerance", "20.00000001", 20, "20.00000001"},
        {"just above 20", "20.5", 20, "20"},
        {"0 stays in the box, the thickness is 1", "0", 1, "0"},
        {"negative", "-3", 1, "-3"},
        {"no number", "abc", 1, "abc"},
        {"empty", "", 1, ""},
        {"trailing text", "12px", 12, "12px"},
    };
    for (const BoxCase& c : cases) {
        // Starting at 5 shows that even the fallback cases write 1 rather than leaving the value
        // alone.
        int thickness = 5;
        bool modified = false;
        ThicknessRow row(thickness, modified);
        row.boxEdited(c.typed);
        EXPECT_EQ(thickness, c.thickness) << c.name;
        EXPECT_EQ(row.view().slider, c.thickness) << c.name;
        EXPECT_EQ(row.view().box, c.box) << c.name;
        EXPECT_EQ(row.view().preview, c.thickness + 1) << c.name;
        EXPECT_TRUE(modified) << c.name;
    }
}

TEST(ThicknessRowTest, MovingTheSliderShowsItsPositionEverywhere) {
    int thickness = 1;
    bool modified = false;
    ThicknessRow row(thickness, modified);
    row.sliderMoved(13);
    EXPECT_EQ(thickness, 13);
    EXPECT_EQ(row.view().box, "13");
    EXPECT_EQ(row.view().slider, 13);
    EXPECT_EQ(row.view().preview, 14);
    EXPECT_TRUE(modified);
}

TEST(ThicknessRowTest, RefreshShowsTheDocumentWithoutChangingIt) {
    struct Case {
        const char* name;
        int thickness;
        int slider;
        const char* box;
    };
    const Case cases[] = {
        {"in range", 5, 5, "5"},
        {"a file's thickness above the slider's range", 50, 20, "50"},
        {"zero", 0, 1, "0"},
    };
    for (const Case& c : cases) {
        int thickness = 1;
        bool modified = false;
        ThicknessRow row(thickness, modified);
        // Changed through the referenced variable after construction, so refresh must read it
        // anew.
        thickness = c.thickness;
        row.refresh();
        // The slider is clamped, but the box shows the stored value and the thickness itself stays
        // unclamped.
        EXPECT_EQ(row.view().slider, c.slider) << c.name;
        EXPECT_EQ(row.view().box, c.box) << c.name;
        EXPECT_EQ(row.view().preview, c.thickness + 1) << c.name;
        EXPECT_EQ(thickness, c.thickness) << c.name;
        EXPECT_FALSE(modified) << c.name;
    }
}

} // namespace
} // namespace mivaro
