/*
 * Checks the plain data model with no logging involved. A value-initialised Document and
 * ApplicationState start zeroed and empty, while DefaultDocument fills in the built-in settings
 * and leaves the record empty. DrawingRecord, VariableList and TavelData are checked on their own
 * and all use one-based positions. The grid labels for entry types and formula forms come last,
 * including what an unknown value gives.
 */
#include "document/ApplicationState.h"
#include "document/Document.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

// A plain Document differs from DefaultDocument: all settings are zero, false or empty, and only
// the label fonts have a value, size 9 with the face this test names.
TEST(DocumentModel, InitialValuesAreZeroWithSongTiLabelFonts) {
    const Document document;
    const DocumentSettings& s = document.settings;
    EXPECT_EQ(s.unitSize, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(s.colours, (std::array<int, 5>{}));
    EXPECT_EQ(s.tickSpan, (std::array<double, 2>{}));
    EXPECT_FALSE(s.drawAxis[0] || s.drawAxis[1] || s.drawArrow[0] || s.eraseOnRedraw);
    EXPECT_TRUE(s.parameterName.empty());
    EXPECT_TRUE(s.axisLabel[0].empty() && s.axisLabel[1].empty());
    for (const FontSpec& font : s.labelFont)
        EXPECT_EQ(font, (FontSpec{0, false, false, false, false, 9, "宋体"}));
    EXPECT_TRUE(document.record.empty() && document.variables.empty() && document.tavel.empty());

    // A plain ApplicationState starts with the add-function tool and all three flags clear.
    const ApplicationState state;
    EXPECT_EQ(state.currentTool, ToolKind::AddFunction);
    EXPECT_FALSE(state.documentModified || state.canvasHasImage || state.transformChanged);
}

TEST(DocumentModel, BuiltInDefaults) {
    // These are the values DefaultDocument sets; the record stays empty.
    const Document document = DefaultDocument();
    const DocumentSettings& s = document.settings;
    EXPECT_EQ(s.colours, (std::array<int, 5>{0, 16777215, 0, 0, 0}));
    EXPECT_EQ(s.sizes, (std::array<int, 4>{1, 1, 1, 5}));
    EXPECT_EQ(s.unitSize, (std::array<int, 2>{20, 20}));
    EXPECT_EQ(s.margins, (std::array<int, 4>{5, 5, 5, 5}));
    EXPECT_EQ(s.axisLabel, (std::array<std::string, 2>{"x", "y"}));
    EXPECT_EQ(s.labelFont[0], (FontSpec{0, true, true, false, false, 12, "Times New Roman"}));
    // Both label fonts get the same value.
    EXPECT_EQ(s.labelFont[1], s.labelFont[0]);
    EXPECT_EQ(s.tickSpan, (std::array<double, 2>{1.0, 1.0}));
    EXPECT_EQ(s.labelSpan, (std::array<int, 2>{1, 1}));
    EXPECT_TRUE(s.drawArrow[0] && s.drawArrow[1] && s.drawAxis[0] && s.drawAxis[1]);
    EXPECT_FALSE(s.eraseOnRedraw);
    EXPECT_EQ(s.parameterName, "t");
    EXPECT_TRUE(document.record.empty());
}

// Each label font holds its own face name, so changing the first leaves the second as it was.
TEST(DocumentModel, SecondLabelFontIsAnIndependentCopy) {
    Document document = DefaultDocument();
    document.settings.labelFont[0].faceName = "Arial";
    EXPECT_EQ(document.settings.labelFont[1].faceName, "Times New Roman");
}

// A Normal-form function with an empty domain and a zero span.
DrawEntry Entry(const std::string& expression) {
    return DrawEntry{expression, EntryType::Function, FormulaForm::Normal, "", 0.0f};
}

// Positions start at 1. After replace(2) and remove(1), "B" sits at position 1 and "c" at 2, and
// remove(3) on two entries throws out_of_range.
TEST(DrawingRecord, AppendReplaceRemoveUseOneBasedNumbers) {
    DrawingRecord record;
    record.append(Entry("a"));
    record.append(Entry("b"));
    record.append(Entry("c"));
    record.replace(2, Entry("B"));
    EXPECT_EQ(record.entry(2).expression, "B");
    record.remove(1);
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record.entry(1).expression, "B");
    EXPECT_EQ(record.entry(2).expression, "c");
    EXPECT_THROW(record.remove(3), std::out_of_range);
    record.clear();
    EXPECT_TRUE(record.empty());
}

// An empty variable name is accepted. After replace(2) and remove(1), only {"b", 3.0} remains, at
// position 1.
TEST(VariableList, AppendReplaceRemove) {
    VariableList variables;
    variables.append({"a", 1.0});
    variables.append({"", 2.0});
    variables.replace(2, {"b", 3.0});
    variables.remove(1);
    ASSERT_EQ(variables.size(), 1u);
    EXPECT_EQ(variables.at(1), (Variable{"b", 3.0}));
}

TEST(TavelData, InsertRemoveAndRenumberAfterDelete) {
    TavelData tavel;
    tavel.append({1, {}});
    tavel.append({5, {}});
    // insert(2) places the column for entry 3 between the columns for entries 1 and 5.
    tavel.insert(2, {3, {}});
    ASSERT_EQ(tavel.size(), 3u);
    EXPECT_EQ(tavel.at(2).entryNumber, 3);

    // Entry 2 was deleted: columns of later entries follow them up.
    tavel.renumberAfterDelete(2);
    // Numbers greater than the deleted one drop by one: 1, 3 and 5 become 1, 2 and 4.
    EXPECT_EQ(tavel.at(1).entryNumber, 1);
    EXPECT_EQ(tavel.at(2).entryNumber, 2);
    EXPECT_EQ(tavel.at(3).entryNumber, 4);

    // removeEntry takes an entry number, not a position, and reports whether a column went; the
    // second call finds no column for entry 2 left.
    EXPECT_TRUE(tavel.removeEntry(2));
    EXPECT_FALSE(tavel.removeEntry(2));
    // find returns a pointer into the list itself, here to the column now at position 2, and
    // nullptr when no column has that entry number.
    EXPECT_EQ(tavel.find(4), &tavel.at(2));
    EXPECT_EQ(tavel.find(7), nullptr);
}

TEST(EntryLabels, GridTexts) {
    EXPECT_STREQ(EntryTypeLabel(EntryType::Parametric), "3-参数方程");
    // An enum value outside the known ones gives an empty label instead of throwing;
    // FormulaForm::None also gives an empty one.
    EXPECT_STREQ(EntryTypeLabel(EntryType{7}), "");
    EXPECT_STREQ(FormulaFormLabel(FormulaForm::Tavel), "2-Tavel式");
    EXPECT_STREQ(FormulaFormLabel(FormulaForm::None), "");
}

} // namespace
} // namespace mivaro
