/*
 * Checks AppendEntry through the record grid of the RecordGridsTest fixture. It adds a DrawEntry
 * to the document's record, returns its 1-based number and shows the entry on a grid line.
 * Tavel-form entries alone also get a Tavel column, filled from the optional texts or left all
 * zero.
 */
#include "RecordGridsFixture.h"

namespace mivaro::testing {
namespace {

using Texts = std::vector<std::string>;

const DrawEntry Function{"2*x^2-3", EntryType::Function, FormulaForm::Normal, "[-3,3]", 0.0f};
const DrawEntry TavelFunction{"a3xE", EntryType::Function, FormulaForm::Tavel, "", 0.0f};
const DrawEntry Figure{"LINE(M,0,0,1,1)", EntryType::Figure, FormulaForm::None, "", 0.0f};

using EntryAppenderTest = RecordGridsTest;

TEST_F(EntryAppenderTest, TheFirstEntryFillsThePlaceholderLineAndLaterOnesAddLines) {
    // The record grid is itself an EntryAppender, so the call goes through that interface.
    EntryAppender& appender = record;
    EXPECT_EQ(appender.AppendEntry(Function, std::nullopt), 1u);
    EXPECT_EQ(record.lineCount(), 1);
    EXPECT_EQ(Line(record, 1), (Texts{"1", "1-函数", "1-普通式", "2*x^2-3", "[-3,3]", ""}));
    EXPECT_TRUE(state.documentModified);

    EXPECT_EQ(appender.AppendEntry(Figure, std::nullopt), 2u);
    EXPECT_EQ(record.lineCount(), 2);
    EXPECT_EQ(Line(record, 2), (Texts{"2", "2-几何图形", "", "LINE(M,0,0,1,1)", "", ""}));
    EXPECT_EQ(document.record.entries(), (std::vector<DrawEntry>{Function, Figure}));
    EXPECT_TRUE(document.tavel.empty());
}

TEST_F(EntryAppenderTest, TavelEntriesGetTheirColumnFromTheTexts) {
    record.AppendEntry(Function, std::nullopt);
    // Twelve coefficients: the last two are dropped; letters and empty parts read 0.
    record.AppendEntry(TavelFunction, TavelTexts{"1,2,,x,5,6,7,8,9,10,11,12", "3.50,\n4,-1e"});
    ASSERT_EQ(document.tavel.size(), 1u);
    const TavelColumn& column = document.tavel.at(1);
    EXPECT_EQ(column.entryNumber, 2);
    // Slots 0–9 come from the first text, and the second text fills from slot 10. There "3.50"
    // gives 3.5, "\n4" gives 0 and "-1e" gives -1.
    const std::array<double, 20> expected{1, 2, 0, 0, 5, 6, 7, 8, 9, 10, 3.5, 0, -1};
    EXPECT_EQ(column.coefficients, expected);
    EXPECT_EQ(Labels(tavel), Texts{"2"}) << "the first column takes the scratch line";
    // Field 11 is slot 10, because field 0 holds the entry number.
    EXPECT_EQ(tavel.text(1, 11), "3.5");
    EXPECT_EQ(record.text(2, FormField), "2-Tavel式");

    // The parametric page has no coefficients; without texts all slots are 0.
    record.AppendEntry({"a3xE;x", EntryType::Parametric, FormulaForm::Tavel, "", 0.1f},
                       TavelTexts{std::nullopt, "7"});
    record.AppendEntry(TavelFunction, std::nullopt);
    EXPECT_EQ(TavelEntries(), (std::vector<int>{2, 3, 4}));
    // With no first text, the second text still starts at slot 10.
    EXPECT_EQ(document.tavel.at(2).coefficients[10], 7);
    EXPECT_EQ(document.tavel.at(2).coefficients[0], 0);
    // document.tavel.at is 1-based: the third column belongs to entry 4, which was appended with
    // no texts.
    EXPECT_EQ(document.tavel.at(3).coefficients, (std::array<double, 20>{}));
    EXPECT_EQ(Labels(tavel), (Texts{"2", "3", "4"}));
}

TEST_F(EntryAppenderTest, OnlyTavelFormEntriesGetColumns) {
    record.AppendEntry({"cos(t);sin(t)", EntryType::Parametric, FormulaForm::Normal, "", 0.1f},
                       TavelTexts{"1", "2"});
    record.AppendEntry(Figure, TavelTexts{"1", "2"});
    EXPECT_TRUE(document.tavel.empty());
    EXPECT_EQ(record.text(1, ExpressionField), "cos(t);sin(t)");
    EXPECT_EQ(record.text(1, SpanField), "0.1");
}

// Columns for entries 2 and 5 exist before entry 2 does. Appending entry 2 must reuse its column,
// and the next append, entry 3, goes between 2 and 5.
TEST_F(EntryAppenderTest, AStaleColumnOfTheNewNumberIsTakenOverNotDoubled) {
    AddEntries(1);
    AddTavelColumn(2, 9); // a file's column for an entry that does not exist yet
    AddTavelColumn(5, 9);
    Refresh();
    record.AppendEntry(TavelFunction, TavelTexts{"4", ""});
    EXPECT_EQ(TavelEntries(), (std::vector<int>{2, 5}));
    // The reused column gets its first slot overwritten with 4, replacing the 9 it held.
    EXPECT_EQ(document.tavel.at(1).coefficients[0], 4);
    record.AppendEntry(TavelFunction, TavelTexts{"3", ""});
    EXPECT_EQ(TavelEntries(), (std::vector<int>{2, 3, 5}));
}

} // namespace
} // namespace mivaro::testing
