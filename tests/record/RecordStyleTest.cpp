// "颜色…" and "线宽…" of the record grid, and the colour swatch of its expression cells.
#include "RecordGridsFixture.h"

namespace mivaro::testing {
namespace {

// The int keeps red in its low byte, so 0x0000FF is written as "#FF0000" in an entry's text and
// "#0000FF" in a text reads back as 0xFF0000.
constexpr int Red = 0x0000FF;
constexpr int Green = 0x00FF00;

// Only linesChanged is recorded, so each style edit shows up as one (first, last) pair.
class CountingListener final : public GridListener {
public:
    std::vector<std::pair<int, int>> changes;
    void linesAboutToBeInserted(int, int) override {}
    void linesInserted() override {}
    void linesAboutToBeRemoved(int, int) override {}
    void linesRemoved() override {}
    void linesChanged(int first, int last) override { changes.emplace_back(first, last); }
    void aboutToReset() override {}
    void reset() override {}
};

class RecordStyleTest : public RecordGridsTest {
protected:
    RecordStyleTest() {
        // Five entries: a named function with a domain, an unnamed parametric with a span, a line
        // figure, and a text and a fill that carry their own colours in their text.
        for (const DrawEntry& entry : {
                 DrawEntry{"f(x)=x^2", EntryType::Function, FormulaForm::Normal, "[0,1]", 0.0f},
                 DrawEntry{"cos(t);sin(t)", EntryType::Parametric, FormulaForm::Normal, "", 0.1f},
                 DrawEntry{"LINE(M,0,0,1,1)", EntryType::Figure, FormulaForm::None, "", 0.0f},
                 DrawEntry{"hi,S,1,1,Arial,9,F,F,F,F,#00FF00", EntryType::Text, FormulaForm::None,
                           "", 0.0f},
                 DrawEntry{"FILL(S,1,1,#0000FF)", EntryType::Figure, FormulaForm::None, "", 0.0f},
             })
            document.record.append(entry);
        Refresh();
        record.setListener(&listener);
        // The cursor is parked away from the edited lines so the tests can check that a style
        // change leaves it where it was.
        record.moveCursor(5, DomainField);
    }

    std::string Text(int line) const { return document.record.entry(line).expression; }

    CountingListener listener;
};

TEST_F(RecordStyleTest, EachChoiceRewritesTheTextAsOneEdit) {
    record.setEntryColour(1, Red);
    // The style goes between the function's name and "=", in braces.
    EXPECT_EQ(Text(1), "f(x){#FF0000}=x^2");
    record.setEntryWidth(1, 3);
    EXPECT_EQ(Text(1), "f(x){#FF0000,3}=x^2");
    record.setEntryColour(1, std::nullopt);
    // With the colour cleared, an empty slot stays in front of the width: "{,3}".
    EXPECT_EQ(Text(1), "f(x){,3}=x^2");
    record.setEntryWidth(1, std::nullopt);
    EXPECT_EQ(Text(1), "f(x)=x^2") << "no style left: the text is as it was";
    // Four calls give four linesChanged(1, 1), one per call.
    EXPECT_EQ(listener.changes, (std::vector<std::pair<int, int>>(4, {1, 1})));
    EXPECT_EQ(document.record.entry(1).domain, "[0,1]") << "the other cells stay";

    record.setEntryColour(2, Green);
    // Without a name, the style opens the text just before "=".
    EXPECT_EQ(Text(2), "{#00FF00}=cos(t);sin(t)");
    EXPECT_EQ(document.record.entry(2).span, 0.1f);
    record.setEntryWidth(3, 4);
    // A figure takes its style as extra trailing arguments, with an empty colour slot when only
    // the width is set.
    EXPECT_EQ(Text(3), "LINE(M,0,0,1,1,,4)");
    EXPECT_EQ(record.entryStyle(3), (EntryStyle{std::nullopt, 4}));
    EXPECT_TRUE(state.documentModified);
    EXPECT_EQ(record.cursor(), (GridCell{5, DomainField})) << "the current cell stays";
}

TEST_F(RecordStyleTest, EntriesWithoutAStyleAndUnchangedStylesMakeNoEdit) {
    record.setEntryColour(1, std::nullopt);
    record.setEntryColour(4, Red);
    record.setEntryWidth(5, 2);
    record.setEntryColour(0, Red);
    record.setEntryColour(9, Red);
    EXPECT_TRUE(listener.changes.empty());
    EXPECT_FALSE(state.documentModified);
    EXPECT_FALSE(record.takesStyle(4));
    EXPECT_FALSE(record.takesStyle(5));
    EXPECT_TRUE(record.takesStyle(2));
}

TEST_F(RecordStyleTest, TheSwatchShowsTheColourEachEntryDrawsIn) {
    record.setEntryColour(1, Red);
    const int foreground = document.settings.colours[ForegroundColour];
    EXPECT_EQ(record.swatchColour(1, ExpressionField), Red);
    EXPECT_EQ(record.swatchColour(2, ExpressionField), foreground);
    EXPECT_EQ(record.swatchColour(3, ExpressionField), foreground);
    EXPECT_EQ(record.swatchColour(4, ExpressionField), Green);
    // The fill's "#0000FF" reads back in int order as 0xFF0000.
    EXPECT_EQ(record.swatchColour(5, ExpressionField), 0xFF0000);
    EXPECT_EQ(record.swatchColour(1, DomainField), std::nullopt) << "only the expression cell";
}

} // namespace
} // namespace mivaro::testing
