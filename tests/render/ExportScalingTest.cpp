/*
 * Checks ScaledForExport with a factor of 3 over one document holding figure, text and function
 * entries. Entries in S coordinates get their places and sizes multiplied, so
 * PENCIL(S,10,20,31,4.5) becomes 30,60,93,13.5. M entries, the CIRCLE figure and function text
 * come back unchanged. The settings' unit sizes, origin and margins scale as well, pen sizes do
 * not, and a factor of 1 leaves the record equal.
 */
#include "render/ExportScaling.h"

#include "document/Document.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

// Number fields keep trailing text: ELLIPSE's 4x becomes 12x, and the (x) after LINE stays. The
// text entry's place 10,20 scales, while its font size 12 does not.
TEST(ExportScaling, ScreenPlacesAndSizesGrowMathOnesStay) {
    const struct {
        EntryType type;
        const char* before;
        const char* after;
    } cases[] = {
        {EntryType::Figure, "PENCIL(S,10,20,31,4.5)", "PENCIL(S,30,60,93,13.5)"},
        {EntryType::Figure, "eraser(s,1,2,3,4)", "eraser(s,3,6,9,12)"},
        {EntryType::Figure, "PENCIL(M,1,2,3,4)", "PENCIL(M,1,2,3,4)"},
        {EntryType::Figure, "LINE(S,1,2,3,4)", "LINE(S,3,6,9,12)"},
        {EntryType::Figure, "BOX(S,1,2,3,4,T)", "BOX(S,3,6,9,12,T)"},
        {EntryType::Figure, "ELLIPSE(S,1,2,3,4x,F)", "ELLIPSE(S,3,6,9,12x,F)"},
        {EntryType::Figure, "BOX(M,1,2,3,4,T)", "BOX(M,1,2,3,4,T)"},
        {EntryType::Figure, "FILL(S,5,6,#FF0000)", "FILL(S,15,18,#FF0000)"},
        {EntryType::Figure, "FILL(M,5,6,#FF0000)", "FILL(M,5,6,#FF0000)"},
        {EntryType::Figure, "IMAGE(<1>,S,5,6,0,20,)", "IMAGE(<1>,S,15,18,0,60,)"},
        {EntryType::Figure, "IMAGE(a.png,M,5,6,2,2,)", "IMAGE(a.png,M,5,6,2,2,)"},
        {EntryType::Figure, "LINE(S,1,2,3,4)(x)", "LINE(S,3,6,9,12)(x)"},
        {EntryType::Figure, "CIRCLE(S,1,2)", "CIRCLE(S,1,2)"},
        {EntryType::Text, "hello,S,10,20,Arial,12,F,F,F,F,#000000",
         "hello,S,30,60,Arial,12,F,F,F,F,#000000"},
        {EntryType::Text, "hello,M,10,20,Arial,12,F,F,F,F,#000000",
         "hello,M,10,20,Arial,12,F,F,F,F,#000000"},
        {EntryType::Function, "x*10", "x*10"},
    };
    // All cases go into one document, so entry i + 1 holds case i.
    Document document = DefaultDocument();
    for (const auto& c : cases) {
        DrawEntry entry;
        entry.type = c.type;
        entry.expression = c.before;
        document.record.append(entry);
    }
    // Values are picked so the scaled ones are easy to check: 20 and 30 become 60 and 90, and -5.5
    // becomes -16.5.
    document.settings.unitSize = {20, 30};
    document.settings.origin = {-5.5, 7};
    document.settings.margins = {1, 2, 3, 4};
    const Document scaled = ScaledForExport(document, 3);
    EXPECT_EQ(scaled.settings.unitSize, (std::array<int, 2>{60, 90}));
    EXPECT_EQ(scaled.settings.origin, (std::array<double, 2>{-16.5, 21}));
    EXPECT_EQ(scaled.settings.margins, (std::array<int, 4>{3, 6, 9, 12}));
    EXPECT_EQ(scaled.settings.sizes, document.settings.sizes) << "pens are the canvas's business";
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(scaled.record.entry(i + 1).expression, cases[i].after) << cases[i].before;
    EXPECT_EQ(ScaledForExport(document, 1).record, document.record);
}

} // namespace
} // namespace mivaro
