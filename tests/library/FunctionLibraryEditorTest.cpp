/*
 * Drives FunctionLibraryEditor against an in-memory SQLite library that holds the sample record,
 * Square and Wave. ScriptedDialogs supplies the answers scripted in its answers list and records
 * every message shown, with its text, caption, buttons and icon. Each test calls editor actions
 * and then checks three things: the view, the records actually stored, and the exact sequence of
 * questions. Some tests build a fresh library, dialogs and editor for each case. Others remove
 * records straight through the library to act as another program, or wrap the library in
 * WriteFailingLibrary so that every write fails while reads still work.
 */
#include "library/FunctionLibraryEditor.h"

#include "library/SqliteFunctionLibrary.h"
#include "support/ScriptedDialogs.h"

#include <functional>
#include <gtest/gtest.h>

namespace mivaro {
namespace {

using testing::ScriptedDialogs;

// Reads from a real library; every change fails, as on a full disk.
class WriteFailingLibrary final : public FunctionLibrary {
public:
    // Holds a reference, not a copy, so reads always see the wrapped library's current records;
    // the wrapped library must outlive this object.
    explicit WriteFailingLibrary(const FunctionLibrary& library) : library_(library) {}
    int count() const override { return library_.count(); }
    std::vector<LibraryListing> list() const override { return library_.list(); }
    std::optional<LibraryFunction> read(FunctionId id) const override { return library_.read(id); }
    // Update and remove report Failed and add reports no id, so the editor's failure handling runs
    // while the list and records still read normally.
    LibraryChange update(FunctionId, const LibraryFunction&) override {
        return LibraryChange::Failed;
    }
    std::optional<FunctionId> add(const LibraryFunction&) override { return std::nullopt; }
    LibraryChange remove(FunctionId) override { return LibraryChange::Failed; }

private:
    const FunctionLibrary& library_;
};

// Square's form 1 leaves the constants box disabled, while form 2, as in Wave, enables it; added
// after the sample, they get ids 2 and 3.
const LibraryFunction Square{"square", 1, "x^2", "[-2,2]", ""};
const LibraryFunction Wave{"wave", 2, "a1sin(x)", "-", "3"};

class FunctionLibraryEditorTest : public ::testing::Test {
protected:
    // Every test starts with the sample at item 0 (id 1), Square at item 1 (id 2), Wave at item 2
    // (id 3), and the editor already opened on item 0.
    FunctionLibraryEditorTest() {
        library->add(Square);
        library->add(Wave);
        editor.open();
    }
    const FunctionLibraryView& view() const { return editor.view(); }
    // Texts of every message shown so far, in order, so a whole question sequence can be compared
    // at once.
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const ScriptedDialogs::Message& message : dialogs.messages)
            texts.push_back(message.text);
        return texts;
    }

    // Declared before dialogs and editor because members initialize in declaration order and the
    // editor's initializer dereferences library.
    std::unique_ptr<SqliteFunctionLibrary> library = SqliteFunctionLibrary::CreateInMemory();
    ScriptedDialogs dialogs;
    FunctionLibraryEditor editor{*library, dialogs};
};

TEST_F(FunctionLibraryEditorTest, OpeningListsEveryNameAndShowsTheFirstRecord) {
    EXPECT_EQ(view().names, (std::vector<std::string>{"正比例函数", "square", "wave"}));
    EXPECT_EQ(view().currentItem, 0);
    EXPECT_EQ(view().fields, SampleFunction());
    EXPECT_TRUE(view().constantsEnabled) << "the sample is in the Tavel form";
    EXPECT_TRUE(view().hasRecord);
    EXPECT_FALSE(editor.modified());

    // Choosing another item with nothing edited just loads it, without a question.
    editor.chooseItem(1);
    EXPECT_EQ(view().fields, Square);
    EXPECT_FALSE(view().constantsEnabled);
    EXPECT_TRUE(dialogs.messages.empty()) << "nothing changed, nothing asked";
}

TEST_F(FunctionLibraryEditorTest, ModifyStoresTheBoxesIntoTheShownRecord) {
    editor.chooseItem(1);
    editor.editName("cube");
    // The form index is zero-based: index 1 stores form 2, as the stored cube record below shows,
    // and it enables the constants box.
    editor.editFormIndex(1);
    editor.editExpression("a1x3");
    editor.editDomain("[0,1]");
    editor.editConstants("1;2'3");
    EXPECT_TRUE(view().constantsEnabled);
    EXPECT_TRUE(editor.modified());
    ASSERT_TRUE(editor.modify());

    const LibraryFunction cube{"cube", 2, "a1x3", "[0,1]", "1;2'3"};
    // Item 1 is Square, stored under id 2; modify wrote to that id and renamed the list entry in
    // place, keeping item 1 selected.
    EXPECT_EQ(*library->read(2), cube);
    EXPECT_EQ(view().names, (std::vector<std::string>{"正比例函数", "cube", "wave"}));
    EXPECT_EQ(view().currentItem, 1);
    EXPECT_FALSE(editor.modified());
}

TEST_F(FunctionLibraryEditorTest, LeavingAChangedRecordAsksWhetherToStoreIt) {
    struct Case {
        const char* reason;
        MessageResult answer;
        LibraryFunction storedSecond;
        LibraryFunction shown;
        int item;
    };
    // Form index 1 in the editor stores form 2, so the Yes case expects Square with only its form
    // changed.
    LibraryFunction tavelSquare = Square;
    tavelSquare.form = 2;
    const Case cases[] = {
        {"Yes stores, and the stored record stays shown", MessageResult::Yes, tavelSquare,
         tavelSquare, 1},
        {"No drops the change and shows the chosen record", MessageResult::No, Square, Wave, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A fresh library, dialogs and editor for each case, so one case's stored change cannot
        // leak into the next.
        library = SqliteFunctionLibrary::CreateInMemory();
        library->add(Square);
        library->add(Wave);
        dialogs = ScriptedDialogs();
        FunctionLibraryEditor fresh(*library, dialogs);
        fresh.open();
        fresh.chooseItem(1);
        fresh.editFormIndex(1);
        EXPECT_TRUE(fresh.view().constantsEnabled);

        // The answer is scripted only after the edits, so it goes to the store question that
        // chooseItem raises.
        dialogs.answers = {c.answer};
        fresh.chooseItem(2);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "修改内容尚未保存，是否保存？");
        EXPECT_EQ(dialogs.messages[0].caption, "提示");
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
        // Yes writes the edited form into id 2 and keeps item 1 shown instead of moving to item 2;
        // No leaves id 2 as Square and moves on to Wave.
        EXPECT_EQ(*library->read(2), c.storedSecond);
        EXPECT_EQ(fresh.view().fields, c.shown);
        EXPECT_EQ(fresh.view().currentItem, c.item);
        EXPECT_FALSE(fresh.modified());
    }
}

TEST_F(FunctionLibraryEditorTest, NewFunctionIsAddedAtTheEndAndShown) {
    // The new record gets a default name, form 1 and empty texts; it is stored at once (count goes
    // from 3 to 4) and becomes item 3.
    editor.newFunction();
    EXPECT_EQ(view().names.back(), "新函数");
    EXPECT_EQ(view().currentItem, 3);
    EXPECT_EQ(view().fields, (LibraryFunction{"新函数", 1, "", "", ""}));
    EXPECT_FALSE(view().constantsEnabled);
    EXPECT_EQ(library->count(), 4);

    // A change to the new record is offered for storing before the next one is added.
    editor.editName("mine");
    dialogs.answers = {MessageResult::Yes};
    editor.newFunction();
    EXPECT_EQ(Questions(), std::vector<std::string>{"修改内容尚未保存，是否保存？"});
    // Names keep their stored order, so the renamed "mine" stays at index 3 and the second new
    // record lands at index 4.
    EXPECT_EQ(library->names(),
              (std::vector<std::string>{"正比例函数", "square", "wave", "mine", "新函数"}));
    EXPECT_EQ(view().currentItem, 4);
}

TEST_F(FunctionLibraryEditorTest, DeleteAsksAndShowsTheRecordNowInItsPlace) {
    struct Case {
        const char* reason;
        int item;
        MessageResult answer;
        std::vector<std::string> names;
        int shownItem;
    };
    // Removing item 1 shows the record that moved up into index 1; removing the last item, 2,
    // falls back to index 1 because index 2 no longer exists.
    const Case cases[] = {
        {"Cancel deletes nothing", 1, MessageResult::Cancel, {"正比例函数", "square", "wave"}, 1},
        {"the middle: the next moves up", 1, MessageResult::Ok, {"正比例函数", "wave"}, 1},
        {"the last: the one before", 2, MessageResult::Ok, {"正比例函数", "square"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        library = SqliteFunctionLibrary::CreateInMemory();
        library->add(Square);
        library->add(Wave);
        dialogs = ScriptedDialogs();
        FunctionLibraryEditor fresh(*library, dialogs);
        fresh.open();
        fresh.chooseItem(c.item);
        // Captured before removal because the confirmation text ends with the name of the record
        // being deleted.
        const std::string name = fresh.view().fields.name;
        dialogs.answers = {c.answer};
        fresh.remove();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "确认删除：" + name);
        EXPECT_EQ(dialogs.messages[0].caption, "确认删除");
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::OkCancel);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
        EXPECT_EQ(library->names(), c.names);
        EXPECT_EQ(fresh.view().names, c.names);
        EXPECT_EQ(fresh.view().currentItem, c.shownItem);
        // The shown fields must be re-read from the record now at shownItem, not left over from
        // the deleted one.
        EXPECT_EQ(fresh.view().fields, *library->read(library->list()[c.shownItem].id));
    }
}

// Another program removed records 1 and 2 while "square" (record 2) was shown: no change may
// land on another record, the user is told, and the list is read again.
TEST_F(FunctionLibraryEditorTest, AShownRecordRemovedByAnotherProgramIsReportedAndTheListReread) {
    // The notice every case must end with; in the modify case it is the only message, because
    // modify asks nothing before writing.
    const std::string gone = "这个函数已不在函数库中，可能已被另一个程序删除。函数列表已重新读取。";
    struct Case {
        const char* reason;
        std::function<void(FunctionLibraryEditor&)> act;
        std::vector<MessageResult> answers;
        std::vector<std::string> questions;
    };
    // Remove, chooseItem and closeBox each ask first (confirm or store), and only the write that
    // follows finds the record gone; closeBox then returns false.
    const Case cases[] = {
        {"修改", [](FunctionLibraryEditor& e) { EXPECT_FALSE(e.modify()); }, {}, {gone}},
        {"删除",
         [](FunctionLibraryEditor& e) { e.remove(); },
         {MessageResult::Ok},
         {"确认删除：square", gone}},
        {"storing before choosing another",
         [](FunctionLibraryEditor& e) { e.chooseItem(0); },
         {MessageResult::Yes},
         {"修改内容尚未保存，是否保存？", gone}},
        {"the close box",
         [](FunctionLibraryEditor& e) { EXPECT_FALSE(e.closeBox()); },
         {MessageResult::Yes},
         {"修改内容尚未保存，是否保存？", gone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        library = SqliteFunctionLibrary::CreateInMemory();
        // Keeps Square's id so it can be removed behind the editor's back after the editor has
        // loaded it.
        const FunctionId square = *library->add(Square);
        library->add(Wave);
        dialogs = ScriptedDialogs();
        FunctionLibraryEditor fresh(*library, dialogs);
        fresh.open();
        fresh.chooseItem(1);
        fresh.editExpression("x^3");
        // Removes the sample and Square through the library, not the editor, leaving only Wave at
        // index 0 while the editor still shows item 1 with an unsaved edit.
        ASSERT_EQ(library->remove(library->list()[0].id), LibraryChange::Done);
        ASSERT_EQ(library->remove(square), LibraryChange::Done);

        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        c.act(fresh);
        std::vector<std::string> questions;
        for (const ScriptedDialogs::Message& message : dialogs.messages)
            questions.push_back(message.text);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(fresh.view().names, std::vector<std::string>{"wave"});
        EXPECT_EQ(fresh.view().currentItem, 0);
        EXPECT_EQ(fresh.view().fields, Wave);
        EXPECT_FALSE(fresh.modified());
        // The x^3 edit must not have landed on Wave, the only record left.
        EXPECT_EQ(*library->read(library->list()[0].id), Wave) << "no other record changed";
    }
}

TEST_F(FunctionLibraryEditorTest, ARecordRemovedBeforeTheShownOneMovesNoEditElsewhere) {
    // Wave is item 2 (id 3) when the edit is made.
    editor.chooseItem(2);
    editor.editDomain("[0,9]");
    // Removing the sample shifts Wave from index 2 to index 1 while the editor still holds index
    // 2.
    ASSERT_EQ(library->remove(library->list()[0].id), LibraryChange::Done);
    ASSERT_TRUE(editor.modify());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(view().names, (std::vector<std::string>{"square", "wave"}));
    EXPECT_EQ(view().currentItem, 1) << "the list follows the stored record";
    EXPECT_EQ(*library->read(library->list()[0].id), Square);
    // The edited domain lands on Wave, now at index 1, and Square at index 0 is untouched.
    EXPECT_EQ(library->read(library->list()[1].id)->domain, "[0,9]");
}

TEST_F(FunctionLibraryEditorTest, DeletingEveryRecordLeavesNothingToEdit) {
    // Each call removes the shown record; the checks below expect all three (sample, Square, Wave)
    // to be gone.
    for (int i = 0; i < 3; ++i)
        editor.remove();
    EXPECT_EQ(library->count(), 0);
    EXPECT_TRUE(view().names.empty());
    // With nothing left, currentItem is -1 and modify has no record to write, so it returns false.
    EXPECT_EQ(view().currentItem, -1);
    EXPECT_FALSE(view().hasRecord);
    EXPECT_FALSE(editor.modify());
    // Clears the three delete confirmations so the next check sees only what a fourth remove would
    // ask.
    dialogs.messages.clear();
    editor.remove();
    EXPECT_TRUE(dialogs.messages.empty()) << "nothing to delete, nothing asked";

    // newFunction works from the empty state and gives a single new record.
    editor.newFunction();
    EXPECT_TRUE(view().hasRecord);
    EXPECT_EQ(view().names, std::vector<std::string>{"新函数"});
}

TEST_F(FunctionLibraryEditorTest, TheCloseBoxAsksOnlyAboutChanges) {
    // Nothing is edited, so closing is allowed and nothing is asked.
    EXPECT_TRUE(editor.closeBox());
    EXPECT_TRUE(dialogs.messages.empty());
    editor.editDomain("[1,2]");
    dialogs.answers = {MessageResult::Yes};
    EXPECT_TRUE(editor.closeBox());
    EXPECT_EQ(Questions(), std::vector<std::string>{"修改内容尚未保存，是否保存？"});
    // The editor opened on item 0, the sample with id 1, so Yes writes the domain there.
    EXPECT_EQ(library->read(1)->domain, "[1,2]");
}

TEST_F(FunctionLibraryEditorTest, AFailedWriteIsReportedAndTheChangeStaysInTheBoxes) {
    // The real library keeps its three records, so every failure below can be checked against its
    // unchanged count.
    WriteFailingLibrary failing(*library);
    FunctionLibraryEditor stuck(failing, dialogs);
    stuck.open();
    stuck.editName("lost?");

    // Yes answers the store question and Ok acknowledges the write-failure notice that follows.
    dialogs.answers = {MessageResult::Yes, MessageResult::Ok};
    stuck.chooseItem(2);
    EXPECT_EQ(Questions(), (std::vector<std::string>{"修改内容尚未保存，是否保存？",
                                                     "函数库无法写入，修改未能保存。"}));
    EXPECT_EQ(stuck.view().currentItem, 0) << "stays on the changed record";
    EXPECT_EQ(stuck.view().fields.name, "lost?");
    EXPECT_TRUE(stuck.modified());

    // Yes tries to store again, the write fails and the close is refused; No drops the change and
    // closing goes ahead.
    dialogs.answers = {MessageResult::Yes};
    EXPECT_FALSE(stuck.closeBox()) << "the window stays open";
    dialogs.answers = {MessageResult::No};
    EXPECT_TRUE(stuck.closeBox());

    // Reopening loads item 0; the failed add from newFunction and the failed delete are each
    // reported, and the library still holds 3 records.
    dialogs.messages.clear();
    stuck.open();
    stuck.newFunction();
    dialogs.answers = {MessageResult::Ok};
    stuck.remove();
    EXPECT_EQ(Questions(),
              (std::vector<std::string>{"函数库无法写入，修改未能保存。", "确认删除：正比例函数",
                                        "函数库无法写入，修改未能保存。"}));
    EXPECT_EQ(library->count(), 3);
}

} // namespace
} // namespace mivaro
