/*
 * Tests the variable grid and the tavel grid on the shared fixture. Values are checked in their
 * normalised display form, and names are checked against the refusal message. Deletions must ask
 * for confirmation, and the one blank line must stay when a list is empty. Variable changes must
 * show up in the record grid's diagnoses. For the tavel grid, the tests check the headings,
 * coefficient edits and resets, and the scratch line shown when the tavel has no columns.
 */
#include "RecordGridsFixture.h"

namespace mivaro::testing {
namespace {

using Texts = std::vector<std::string>;

class VariableGridTest : public RecordGridsTest {
protected:
    // Refreshes after appending, because the grids only show what was in the document at the last
    // refresh.
    void AddVariables(std::initializer_list<Variable> list) {
        for (const Variable& variable : list)
            document.variables.append(variable);
        Refresh();
    }
};

TEST_F(VariableGridTest, ValuesAreStoredAndShownInDisplayForm) {
    AddVariables({{"k", 1}});
    // "3.50" is stored as 3.5 and shown as "3.5"; text that is not a number, such as "abc", is
    // stored as 0.
    Edit(variables, 1, ValueField, "3.50");
    EXPECT_EQ(document.variables.at(1), (Variable{"k", 3.5}));
    EXPECT_EQ(variables.text(1, ValueField), "3.5");
    Edit(variables, 1, ValueField, "abc");
    EXPECT_EQ(variables.text(1, ValueField), "0");
    EXPECT_TRUE(state.documentModified);
}

TEST_F(VariableGridTest, AnEmptyListGetsItsFirstVariableFromTheBlankLine) {
    // An empty list still shows one blank line, and typing into it creates the first variable.
    EXPECT_EQ(variables.lineCount(), 1);
    EXPECT_EQ(Line(variables, 1), (Texts{"", ""}));
    Edit(variables, 1, NameField, "k");
    Edit(variables, 1, ValueField, "2");
    ASSERT_EQ(document.variables.size(), 1u);
    EXPECT_EQ(document.variables.at(1), (Variable{"k", 2}));
}

TEST_F(VariableGridTest, RefusedNamesKeepTheOldNameWithAMessage) {
    AddVariables({{"k", 1}, {"m", 2}});
    // Refused examples include a name another variable already holds ("m"), the names "x" and "t",
    // function names such as "sin" and "LG", a leading digit, an underscore, a space, and
    // non-ASCII letters.
    const char* refused[] = {"m", "x", "t", "sin", "LG", "2k", "k_1", "k 1", "变量"};
    for (const char* name : refused) {
        dialogs.messages.clear();
        // Cleared on each pass so the check at the end of the loop proves that every refusal still
        // marks the document modified.
        state.documentModified = false;
        Edit(variables, 1, NameField, name);
        EXPECT_EQ(variables.text(1, NameField), "k") << name;
        EXPECT_EQ(document.variables.at(1), (Variable{"k", 1})) << name;
        ASSERT_EQ(dialogs.messages.size(), 1u) << name;
        EXPECT_EQ(dialogs.messages[0].text, "非法的变量名称输入！");
        EXPECT_EQ(dialogs.messages[0].caption, "错误");
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(state.documentModified) << name;
    }
    dialogs.messages.clear();
    // Re-entering its own name "k" is not taken as a duplicate, and "abs" and "K1" are accepted.
    for (const char* name : {"k", "abs", "K1"}) {
        Edit(variables, 1, NameField, name);
        EXPECT_EQ(document.variables.at(1).name, name);
    }
    EXPECT_TRUE(dialogs.messages.empty()) << "its own name and valid names pass";
}

TEST_F(VariableGridTest, ANamelessVariableShowsAValueOnlyWhileItWasTyped) {
    variables.addLine();
    ASSERT_EQ(document.variables.size(), 2u);
    EXPECT_EQ(Line(variables, 2), (Texts{"", ""})) << "added variables show no value";
    Edit(variables, 2, ValueField, "4");
    EXPECT_EQ(variables.text(2, ValueField), "4");
    // After a refresh, a variable without a name hides its value, although the stored value is
    // still 4.
    Refresh();
    EXPECT_EQ(variables.text(2, ValueField), "") << "after a refresh only named ones show it";
    EXPECT_EQ(document.variables.at(2).value, 4);
}

TEST_F(VariableGridTest, DeletingAsksAndTheOnlyVariableLeavesABlankLine) {
    AddVariables({{"k", 2}});
    // Answering No keeps the variable; the question shows the variable as name=value, here "k=2".
    Delete(variables, 1, ValueField, MessageResult::No);
    EXPECT_EQ(dialogs.messages.back().text, "确认是否删除变量\r\nk=2");
    EXPECT_EQ(dialogs.messages.back().caption, "确认删除");
    EXPECT_EQ(document.variables.size(), 1u);

    Delete(variables, 1, NameField, MessageResult::Yes);
    EXPECT_TRUE(document.variables.empty());
    EXPECT_EQ(variables.lineCount(), 1);
    EXPECT_EQ(Line(variables, 1), (Texts{"", ""}));
    EXPECT_TRUE(state.documentModified);
}

TEST_F(VariableGridTest, DeletingOneOfSeveralRemovesItsLine) {
    AddVariables({{"k", 1}, {"m", 2}, {"n", 3}});
    Delete(variables, 2, NameField, MessageResult::Yes);
    EXPECT_EQ(document.variables.items(), (std::vector<Variable>{{"k", 1}, {"n", 3}}));
    EXPECT_EQ(variables.lineCount(), 2);
}

// "k*x" draws a warning while no variable named k exists, and naming the blank line "k" clears it
// without a Refresh.
TEST_F(VariableGridTest, ChangingVariablesChangesTheRecordDiagnoses) {
    document.record.append({"k*x", EntryType::Function, FormulaForm::Normal, "", 0.0f});
    Refresh();
    EXPECT_EQ(record.diagnosis(1).level, DiagnosisLevel::Warning);
    Edit(variables, 1, NameField, "k");
    EXPECT_EQ(record.diagnosis(1).level, DiagnosisLevel::None);
}

using TavelGridTest = RecordGridsTest;

TEST_F(TavelGridTest, HeadingsAndLines) {
    // Fields 1 to 10 are headed a to j, and fields 11 to 20 are headed A to J.
    EXPECT_EQ(tavel.fieldHeading(0), "变量名称");
    EXPECT_EQ(tavel.fieldHeading(1), "a");
    EXPECT_EQ(tavel.fieldHeading(10), "j");
    EXPECT_EQ(tavel.fieldHeading(11), "A");
    EXPECT_EQ(tavel.fieldHeading(20), "J");
    // With no tavel columns, the grid shows one scratch line labelled "数据".
    EXPECT_EQ(Labels(tavel), Texts{"数据"});
    EXPECT_EQ(tavel.text(1, 1), "");
    EXPECT_FALSE(tavel.isEditable(0));
}

TEST_F(TavelGridTest, EditsRewriteTheValueAndSetTheCoefficient) {
    AddEntries(2);
    AddTavelColumn(1, 0);
    AddTavelColumn(2, 0);
    Refresh();
    Edit(tavel, 2, 3, "1.250");
    EXPECT_EQ(tavel.text(2, 3), "1.25");
    EXPECT_EQ(document.tavel.at(2).coefficients[2], 1.25);
    Edit(tavel, 2, 3, "abc");
    EXPECT_EQ(tavel.text(2, 3), "0");
    EXPECT_TRUE(state.documentModified);
}

TEST_F(TavelGridTest, DeletingACoefficientResetsIt) {
    AddEntries(2);
    AddTavelColumn(1, 0);
    AddTavelColumn(2, 0);
    document.tavel.at(2).coefficients[2] = 4;
    Refresh();
    Delete(tavel, 2, 3, MessageResult::Yes);
    // The question names the coefficient by its field heading, "c", together with its value.
    EXPECT_EQ(dialogs.messages.back().text, "确认是否删除变量\r\nc=4");
    EXPECT_EQ(tavel.text(2, 3), "0");
    EXPECT_EQ(document.tavel.at(2).coefficients[2], 0);
    EXPECT_EQ(document.tavel.size(), 2u);

    // In the scratch line the value is grid-only.
    document.tavel.clear();
    Refresh();
    Edit(tavel, 1, 1, "9");
    Delete(tavel, 1, 1, MessageResult::Yes);
    EXPECT_EQ(tavel.text(1, 1), "0");

    // The entry-number column is no coefficient.
    const std::size_t asked = dialogs.messages.size();
    tavel.moveCursor(1, 0);
    tavel.deleteAtCursor();
    EXPECT_EQ(dialogs.messages.size(), asked);
}

} // namespace
} // namespace mivaro::testing
