// Undo steps of the core: what each operation keeps, and that undo and redo give back the
// document exactly, also where a file broke the Tavel columns' order.
#include "document/DocumentChange.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace mivaro {
namespace {

// Keeps every change the log hands on, in arrival order, so a test can count the steps and replay
// one by hand with undo and redo.
class CollectedSteps final : public ChangeSink {
public:
    void changeDone(DocumentChange change) override { steps.push_back(std::move(change)); }
    std::vector<DocumentChange> steps;
};

// Only the expression and type are set; every other field keeps DrawEntry's defaults.
DrawEntry Entry(std::string expression, EntryType type = EntryType::Function) {
    DrawEntry entry;
    entry.expression = std::move(expression);
    entry.type = type;
    return entry;
}

// The column belongs to the given one-based entry number, and its first coefficient tells it apart
// from the other columns of the sample.
TavelColumn Column(int entryNumber, double first) {
    TavelColumn column;
    column.entryNumber = entryNumber;
    column.coefficients[0] = first;
    return column;
}

// Four entries; Tavel columns for 2, 2 again (a file's duplicate), 3 and 4; two variables.
Document Sample() {
    // Starting from DefaultDocument gives the built-in settings; only the record, Tavel columns
    // and variables differ from them.
    Document document = DefaultDocument();
    for (int number = 1; number <= 4; ++number)
        document.record.append(
            {"x*" + std::to_string(number), EntryType::Function, FormulaForm::Tavel, "", 0.0f});
    // The two columns for entry 2 have the first coefficients 1 and 2, so a test can tell which of
    // the pair an edit removed.
    document.tavel.assign({Column(2, 1), Column(2, 2), Column(3, 3), Column(4, 4)});
    document.variables.assign({{"a", 1.0}, {"b", 2.0}});
    return document;
}

// Each edit takes either a log or nullptr, so the same lambda runs once logged and once unlogged.
struct EditCase {
    const char* name;
    std::function<void(Document&, ChangeLog*)> edit;
};
// A case shows as its name in test names and messages, not as its bytes.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class DocumentChangeTest : public ::testing::TestWithParam<EditCase> {};

// The edit runs inside one ChangeStep, so all its operations must reach the sink as a single
// change. Undoing that change must give back the sample exactly, and redoing it must give back the
// edited document.
TEST_P(DocumentChangeTest, UndoRestoresAndRedoRepeatsTheEdit) {
    Document document = Sample();
    const Document original = document;
    CollectedSteps sink;
    ChangeLog log(sink);
    {
        // The step is closed when this scope ends and step is destroyed; the sink is checked only
        // after that.
        const ChangeStep step(&log, "编辑");
        GetParam().edit(document, &log);
    }
    const Document edited = document;
    // Without this check an edit that changed nothing would pass the undo comparison trivially.
    ASSERT_NE(edited, original);
    ASSERT_EQ(sink.steps.size(), 1u);
    sink.steps[0].undo(document);
    EXPECT_EQ(document, original);
    sink.steps[0].redo(document);
    EXPECT_EQ(document, edited);

    // The same edit without a log changes the document alike.
    Document unlogged = Sample();
    // The unlogged run must give the same result as the logged one, so logging must not change the
    // edit itself.
    GetParam().edit(unlogged, nullptr);
    EXPECT_EQ(unlogged, edited);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, DocumentChangeTest,
    ::testing::Values(EditCase{"ReplaceEntry",
                               [](Document& d, ChangeLog* log) {
                                   // Both the expression and the type of entry 2 change.
                                   ReplaceEntry(d, log, 2, Entry("y", EntryType::Text));
                               }},
                      EditCase{"InsertInTheMiddle",
                               [](Document& d, ChangeLog* log) {
                                   // Entries 2 to 4 move down one place; undo must move them back.
                                   InsertEntry(d, log, 2, Entry("new"));
                               }},
                      EditCase{"DeleteEntryWithItsColumnAndRenumber",
                               [](Document& d, ChangeLog* log) {
                                   // The first column of entry 2 goes; its duplicate stays and
                                   // keeps its number.
                                   RemoveTavelColumn(d, log, 1);
                                   // Renumbering runs after the removal, so it sees the record
                                   // already shortened. Traced through, the columns 2, 2, 3 and 4
                                   // become 2, 2 and 3 after column 1 goes: the duplicate keeps
                                   // its number and the two later ones drop by one.
                                   RemoveEntry(d, log, 2);
                                   RenumberTavelAfterDelete(d, log, 2);
                               }},
                      EditCase{"RenumberAfterTheFirstEntry",
                               [](Document& d, ChangeLog* log) {
                                   // Every column belongs to an entry after entry 1, so each drops
                                   // by one: 2, 2, 3 and 4 become 1, 1, 2 and 3.
                                   RemoveEntry(d, log, 1);
                                   RenumberTavelAfterDelete(d, log, 1);
                               }},
                      EditCase{"TavelColumns",
                               [](Document& d, ChangeLog* log) {
                                   // These calls take positions in the column list, not entry
                                   // numbers. Position 3 is the column for entry 3, position 5
                                   // appends after the four columns, and position 2 removes the
                                   // duplicate column of entry 2.
                                   ReplaceTavelColumn(d, log, 3, Column(3, 9));
                                   InsertTavelColumn(d, log, 5, Column(5, 5));
                                   RemoveTavelColumn(d, log, 2);
                               }},
                      EditCase{"Variables",
                               [](Document& d, ChangeLog* log) {
                                   // Position 3 equals the size plus one, so the insert appends. A
                                   // variable with an empty name is accepted. Removing position 2
                                   // then drops the variable "b".
                                   ReplaceVariable(d, log, 1, {"c", 3.0});
                                   InsertVariable(d, log, 3, {"", 0.0});
                                   RemoveVariable(d, log, 2);
                               }},
                      EditCase{"SettingsBetweenEntries",
                               [](Document& d, ChangeLog* log) {
                                   RemoveEntry(d, log, 4);
                                   // Settings are edited directly here rather than through an edit
                                   // function, so the log is told by hand with copies taken before
                                   // and after the change.
                                   const DocumentSettings before = d.settings;
                                   d.settings.axisLabel[0] = "t";
                                   if (log)
                                       log->settingsChanged("高级设置", before, d.settings);
                                   // Position 4 equals the size plus one after the removal, so
                                   // this insert appends.
                                   InsertEntry(d, log, 4, Entry("last"));
                               }}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// Position 9 lies beyond four entries for the removal and beyond the size plus one for the insert,
// so both calls throw out_of_range. Neither refused call may leave an operation in the open step.
// Replacing a value with an equal one records nothing either, so end() passes no change to the
// sink, and a settingsChanged call with equal before and after adds none.
TEST(DocumentChange, ARefusedEditLeavesNoOperationAndEqualReplacementsNone) {
    Document document = Sample();
    CollectedSteps sink;
    ChangeLog log(sink);
    // begin and end are the explicit form of what ChangeStep does by its scope.
    log.begin("编辑");
    EXPECT_THROW(RemoveEntry(document, &log, 9), std::out_of_range);
    EXPECT_THROW(InsertEntry(document, &log, 9, {}), std::out_of_range);
    ReplaceEntry(document, &log, 1, document.record.entry(1));
    ReplaceVariable(document, &log, 1, document.variables.at(1));
    log.end();
    EXPECT_TRUE(sink.steps.empty());
    log.settingsChanged("高级设置", document.settings, document.settings);
    EXPECT_TRUE(sink.steps.empty());
}

// Only changes with the same key merge. A merge of settings replacements keeps the first change's
// before and the second change's after, so a single operation remains.
TEST(DocumentChange, MergedSettingsStepsKeepTheFirstBeforeAndTheLastAfter) {
    DocumentSettings start;
    DocumentSettings middle = start;
    middle.sizes[PencilSize] = 5;
    DocumentSettings end = start;
    end.sizes[PencilSize] = 9;
    // The third argument is the merge key; other uses a different key, so first refuses to merge
    // with it.
    DocumentChange first("铅笔粗细", true, "pencil");
    first.add(SettingsReplaced{start, middle});
    DocumentChange second("铅笔粗细", true, "pencil");
    second.add(SettingsReplaced{middle, end});
    DocumentChange other("橡皮粗细", true, "eraser");
    other.add(SettingsReplaced{end, start});

    EXPECT_FALSE(first.merge(other));
    ASSERT_TRUE(first.merge(second));
    ASSERT_EQ(first.operations().size(), 1u);
    Document document;
    document.settings = end;
    // The document starts at end, and one undo goes straight back to start, skipping middle.
    first.undo(document);
    EXPECT_EQ(document.settings, start);
    EXPECT_FALSE(first.changesNothing());

    // After this merge before and after are both start, so the change reports that it changes
    // nothing.
    DocumentChange back("铅笔粗细", true, "pencil");
    back.add(SettingsReplaced{end, start});
    ASSERT_TRUE(first.merge(back));
    EXPECT_TRUE(first.changesNothing());
    // Without a key nothing merges.
    DocumentChange plain("添加", true);
    EXPECT_FALSE(plain.merge(DocumentChange("添加", true)));
}

// The record holds 100000 entries of 100 characters each. The bound of 2000 stays far below that
// size, so the change may hold only what the replacement touched and not a copy of the record.
TEST(DocumentChange, AStepCostsWhatItTouchedNotTheDocument) {
    Document document;
    for (int number = 0; number < 100000; ++number)
        document.record.append(Entry(std::string(100, 'x')));
    CollectedSteps sink;
    ChangeLog log(sink);
    {
        const ChangeStep step(&log, "编辑");
        ReplaceEntry(document, &log, 50000, Entry("y"));
    }
    ASSERT_EQ(sink.steps.size(), 1u);
    EXPECT_LT(sink.steps[0].cost(), std::size_t{2000});
}

} // namespace
} // namespace mivaro
