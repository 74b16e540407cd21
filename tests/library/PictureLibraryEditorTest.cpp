/*
 * Tests PictureLibraryEditor and PictureLibraryBrowser without any window. The editor works in
 * place on a PictureLibrary owned by the caller, here the fixture's library member, which the
 * tests read after each step. It takes answers from ScriptedDialogs and writes through
 * PosixFileStore and Gb18030Codec to the given file path. Tests call open first, then drive it
 * with select, editName, editPath, enterPath, browse, add, remove, store and close, and read the
 * view() state it publishes. Two flags run through every test: itemModified for an unstored edit
 * of the shown item, and libraryModified for a change that close must write.
 */
#include "library/PictureLibraryEditor.h"

#include "library/PictureLibraryBrowser.h"
#include "library/PictureLibraryFile.h"
#include "platform/Gb18030Codec.h"
#include "platform/PosixFileStore.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace mivaro {
namespace {

using testing::ScriptedDialogs;
using testing::TemporaryFolder;

// Three items with distinct names and paths, so tests can tell indices 0, 1 and 2 apart.
const PictureLibrary Three = {{"sun", "/p/sun.png"}, {"moon", "/p/moon.bmp"}, {"star", "/p/s.gif"}};

class PictureLibraryEditorTest : public ::testing::Test {
protected:
    PictureLibraryEditorTest() { std::filesystem::create_directories(folder.file("lib")); }

    // The editor on `items`, with the library file holding them too.
    PictureLibraryEditor& Open(PictureLibrary items) {
        library = std::move(items);
        EXPECT_TRUE(SavePictureLibrary(FilePath(), library, files, codec));
        editor = std::make_unique<PictureLibraryEditor>(library, dialogs, files, codec, FilePath());
        editor->open();
        return *editor;
    }
    std::string FilePath() const { return PictureLibraryPath(folder.path().string()); }
    PictureLibrary FileContent() const { return LoadPictureLibrary(FilePath(), files, codec); }
    const PictureLibraryEditorView& view() const { return editor->view(); }

    TemporaryFolder folder;
    Gb18030Codec codec;
    PosixFileStore files;
    ScriptedDialogs dialogs;
    PictureLibrary library;
    std::unique_ptr<PictureLibraryEditor> editor;
};

TEST_F(PictureLibraryEditorTest, OpeningListsNumberedNamesAndShowsTheFirstItem) {
    // A file written by hand with CR LF between lines and none after the last one; lines show as
    // "number.name", and the first item is selected, with its path also used as the preview.
    std::ofstream(FilePath(), std::ios::binary) << "sun\r\n/p/sun.png\r\nmoon\r\n/p/moon.bmp";
    library = LoadPictureLibrary(FilePath(), files, codec);
    PictureLibraryEditor opened(library, dialogs, files, codec, FilePath());
    opened.open();
    EXPECT_EQ(opened.view().lines, (std::vector<std::string>{"1.sun", "2.moon"}));
    EXPECT_EQ(opened.view().selected, 0);
    EXPECT_EQ(opened.view().name, "sun");
    EXPECT_EQ(opened.view().path, "/p/sun.png");
    EXPECT_EQ(opened.view().preview, "/p/sun.png");
    EXPECT_TRUE(opened.view().boxesEnabled);
    EXPECT_FALSE(opened.itemModified());
    EXPECT_FALSE(opened.libraryModified());

    // With no items, nothing is selected (-1) and the name and path boxes are disabled.
    Open({});
    EXPECT_TRUE(view().lines.empty());
    EXPECT_EQ(view().selected, -1);
    EXPECT_FALSE(view().boxesEnabled);
}

// editName relabels the line at once but leaves the item alone until store, which clears
// itemModified and sets libraryModified.
TEST_F(PictureLibraryEditorTest, ARenamedLineBecomesTheItemsNameOnlyWhenStored) {
    Open(Three);
    editor->editName("sol");
    EXPECT_EQ(view().lines[0], "1.sol");
    EXPECT_EQ(library[0].name, "sun");
    EXPECT_TRUE(editor->itemModified());
    editor->store();
    EXPECT_EQ(library[0], (PictureItem{"sol", "/p/sun.png"}));
    EXPECT_FALSE(editor->itemModified());
    EXPECT_TRUE(editor->libraryModified());
}

// Selecting another item with both name and path edited asks a Yes/No question. Yes stores both
// into item 0; No drops them and restores the line's label to the stored name. Either way item 2
// is then shown.
TEST_F(PictureLibraryEditorTest, LeavingAChangedItemAsksWhetherToStoreIt) {
    struct Case {
        const char* reason;
        MessageResult answer;
        PictureItem first;
        std::string firstLine;
    };
    const Case cases[] = {
        {"Yes stores", MessageResult::Yes, {"sol", "/q/new.png"}, "1.sol"},
        {"No keeps the item, and its line shows its name again", MessageResult::No, Three[0],
         "1.sun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        dialogs = ScriptedDialogs();
        Open(Three);
        editor->editName("sol");
        editor->editPath("/q/new.png");
        // enterPath applies the typed path to the preview before anything is stored.
        editor->enterPath();
        EXPECT_EQ(view().preview, "/q/new.png");
        dialogs.answers = {c.answer};
        editor->select(2);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "项目已被修改，是否保存？");
        EXPECT_EQ(dialogs.messages[0].caption, "保存修改");
        EXPECT_EQ(dialogs.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(library[0], c.first);
        EXPECT_EQ(view().lines[0], c.firstLine);
        EXPECT_EQ(view().selected, 2);
        EXPECT_EQ(view().name, "star");
        EXPECT_EQ(view().preview, "/p/s.gif");
        EXPECT_FALSE(editor->itemModified());
        EXPECT_TRUE(editor->libraryModified()) << "set by the question, whatever the answer";
    }
}

// The first queued answer is a cancel: path and flag stay as they were. The second sets path and
// preview and marks the item modified. The filter passed is PictureFileFilter.
TEST_F(PictureLibraryEditorTest, TheFileDialogButtonChangesThePath) {
    Open(Three);
    dialogs.fileAnswers = {std::nullopt, "/q/chosen.jpg"};
    editor->browse();
    EXPECT_EQ(view().path, "/p/sun.png") << "cancelled";
    EXPECT_FALSE(editor->itemModified());
    editor->browse();
    EXPECT_EQ(view().path, "/q/chosen.jpg");
    EXPECT_EQ(view().preview, "/q/chosen.jpg");
    EXPECT_TRUE(editor->itemModified());
    EXPECT_EQ(dialogs.fileFilters.back(), PictureFileFilter);
}

// The new item is named "untitled" plus the library's new size, for example two items give
// "untitled3", and becomes the selected row at the old size. If no file is chosen, the item is
// still added with an empty path. No question is ever asked.
TEST_F(PictureLibraryEditorTest, AddNamesTheNewItemAfterItsNumber) {
    struct Case {
        const char* reason;
        PictureLibrary before;
        std::optional<std::string> chosen;
        PictureItem added;
        std::string line;
    };
    const Case cases[] = {
        {"after two items, a file chosen",
         {Three[0], Three[1]},
         "/q/c.png",
         {"untitled3", "/q/c.png"},
         "3.untitled3"},
        {"no file chosen", {Three[0]}, std::nullopt, {"untitled2", ""}, "2.untitled2"},
        {"into an empty library", {}, "/q/a.bmp", {"untitled1", "/q/a.bmp"}, "1.untitled1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        dialogs = ScriptedDialogs();
        Open(c.before);
        dialogs.fileAnswers = {c.chosen};
        editor->add();
        EXPECT_EQ(library.back(), c.added);
        EXPECT_EQ(library.size(), c.before.size() + 1);
        EXPECT_EQ(view().lines.back(), c.line);
        EXPECT_EQ(view().selected, static_cast<int>(c.before.size()));
        EXPECT_EQ(view().name, c.added.name);
        EXPECT_EQ(view().path, c.added.path);
        EXPECT_EQ(view().preview, c.added.path);
        EXPECT_TRUE(view().boxesEnabled);
        EXPECT_TRUE(editor->libraryModified());
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

// remove drops the selected item even with an edit pending, without asking, and renumbers the
// lines. The shown index stays the same unless the last item went: removing index 2 of three shows
// index 1, "moon".
TEST_F(PictureLibraryEditorTest, DeleteShowsTheItemThatTookItsPlace) {
    struct Case {
        const char* reason;
        int selected;
        std::vector<std::string> lines;
        int shown;
        std::string name;
    };
    const Case cases[] = {
        {"the middle", 1, {"1.sun", "2.star"}, 1, "star"},
        {"the last", 2, {"1.sun", "2.moon"}, 1, "moon"},
        {"the first", 0, {"1.moon", "2.star"}, 0, "moon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Open(Three);
        editor->select(c.selected);
        editor->editName("changed");
        editor->remove();
        EXPECT_EQ(view().lines, c.lines);
        EXPECT_EQ(view().selected, c.shown);
        EXPECT_EQ(view().name, c.name);
        EXPECT_FALSE(editor->itemModified());
        EXPECT_TRUE(editor->libraryModified());
        EXPECT_TRUE(dialogs.messages.empty()) << "no question";
    }

    // Removing the only item empties every box and disables them; a further remove on the empty
    // library does nothing.
    Open({Three[0]});
    editor->remove();
    EXPECT_TRUE(library.empty());
    EXPECT_TRUE(view().lines.empty());
    EXPECT_EQ(view().selected, -1);
    EXPECT_EQ(view().name, "");
    EXPECT_EQ(view().path, "");
    EXPECT_EQ(view().preview, "");
    EXPECT_FALSE(view().boxesEnabled);
    editor->remove();
    EXPECT_TRUE(library.empty()) << "nothing left to delete";
}

// Four cases. Changing library directly bypasses the editor, so libraryModified stays false and
// close writes nothing. A removal is written. A pending rename answered Yes is stored and written.
// An emptied library writes a zero-byte file rather than removing it.
TEST_F(PictureLibraryEditorTest, CloseWritesTheFileOnlyWhenTheListChanged) {
    Open(Three);
    library[0].name = "only in memory";
    editor->close();
    EXPECT_EQ(FileContent(), Three) << "nothing changed in the window, nothing written";

    Open(Three);
    editor->select(1);
    editor->remove();
    editor->close();
    EXPECT_EQ(FileContent(), (PictureLibrary{Three[0], Three[2]}));

    // An unsaved change is offered for storing first, and the answer reaches the file.
    Open(Three);
    editor->editName("sol");
    dialogs.answers = {MessageResult::Yes};
    editor->close();
    EXPECT_EQ(FileContent()[0].name, "sol");

    Open({Three[0]});
    editor->remove();
    editor->close();
    EXPECT_TRUE(FileContent().empty());
    EXPECT_EQ(std::filesystem::file_size(FilePath()), 0u);
}

TEST_F(PictureLibraryEditorTest, AFileThatCannotBeWrittenIsReported) {
    library = Three;
    // The folder does not exist, so the save on close fails.
    const std::string unwritable = folder.file("no-such-folder/imgbase.dat");
    PictureLibraryEditor readOnly(library, dialogs, files, codec, unwritable);
    readOnly.open();
    // The removal sets libraryModified, so close does try to write.
    readOnly.remove();
    readOnly.close();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(unwritable), std::string::npos);
    EXPECT_EQ(dialogs.messages[0].caption, "图片库编辑");
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(library, (PictureLibrary{Three[1], Three[2]})) << "the change stays in memory";
}

// A library file that could not be read is never written over: the items in it were never
// shown, so writing the list in memory would lose them.
TEST_F(PictureLibraryEditorTest, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    // unreadableAtStart tells the editor the file could not be read when the library was loaded.
    struct Case {
        const char* reason;
        bool unreadableAtStart;
        std::uintmax_t size; // of the file now
    };
    // The first case passes the flag and the file is readable again; the second does not pass it,
    // yet the file is refused because it is now too large to read.
    const Case cases[] = {
        {"unreadable at start-up, readable now", true, 20},
        {"unreadable now: larger than any library", false, MostPictureLibraryBytes + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::ofstream(FilePath(), std::ios::binary) << "sun\r\n/p/sun.png\r\nmoon";
        // resize_file truncates the first case's file and pads the second with zero bytes past
        // MostPictureLibraryBytes.
        std::filesystem::resize_file(FilePath(), c.size);
        // A byte snapshot, so the test can show the file is left exactly as it was.
        const std::optional<std::string> before = files.readAll(FilePath());
        dialogs = ScriptedDialogs();
        library = {};
        PictureLibraryEditor unread(library, dialogs, files, codec, FilePath(),
                                    c.unreadableAtStart);
        unread.open();
        dialogs.fileAnswers = {"/p/new.png"};
        unread.add();
        unread.close();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_NE(dialogs.messages[0].text.find("无法读取"), std::string::npos)
            << dialogs.messages[0].text;
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(files.readAll(FilePath()) == before) << "the file is as it was";
        EXPECT_EQ(library, (PictureLibrary{{"untitled1", "/p/new.png"}})) << "kept in memory";
    }
}

// The open-file dialog of "..." starts on the shown item's path, or on the path entered last.
TEST_F(PictureLibraryEditorTest, TheFileDialogStartsOnTheShownPath) {
    Open(Three);
    // Four browses use these four answers in order. The first starts on item 2's path "/p/s.gif".
    // After enterPath, the next two start on the typed path, and a cancel leaves it. The chosen
    // "/q/chosen.jpg" becomes the fourth browse's start.
    dialogs.fileAnswers = {std::nullopt, std::nullopt, "/q/chosen.jpg", std::nullopt};
    editor->select(2);
    editor->browse();
    editor->editPath("/q/typed.png");
    editor->enterPath();
    editor->browse();
    editor->browse();
    editor->browse();
    EXPECT_EQ(dialogs.fileStarts, (std::vector<std::string>{"/p/s.gif", "/q/typed.png",
                                                            "/q/typed.png", "/q/chosen.jpg"}));
}

// The browser lists plain names, or 1-based numbers after useNumbers(true), and keeps the selected
// row across the switch. confirm gives the shown label plus the path, with reference() putting the
// label in angle brackets. An empty library selects -1, has no preview and confirms nothing.
TEST(PictureLibraryBrowser, TheChosenLineIsTheNameOrTheNumber) {
    const PictureLibrary library = Three;
    PictureLibraryBrowser browser(library);
    EXPECT_EQ(browser.lines(), (std::vector<std::string>{"sun", "moon", "star"}));
    EXPECT_EQ(browser.selected(), 0);
    EXPECT_EQ(browser.preview(), "/p/sun.png");

    browser.select(1);
    EXPECT_EQ(browser.preview(), "/p/moon.bmp");
    browser.useNumbers(true);
    EXPECT_EQ(browser.lines(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(browser.selected(), 1) << "the selection stays";
    EXPECT_EQ(browser.confirm(), (PictureChoice{"2", "/p/moon.bmp"}));
    EXPECT_EQ(browser.confirm()->reference(), "<2>");

    browser.useNumbers(false);
    EXPECT_EQ(browser.confirm()->reference(), "<moon>");
    EXPECT_EQ(browser.confirm()->path, "/p/moon.bmp");

    const PictureLibrary empty;
    PictureLibraryBrowser nothing(empty);
    EXPECT_EQ(nothing.selected(), -1);
    EXPECT_EQ(nothing.preview(), "");
    EXPECT_FALSE(nothing.confirm());
}

} // namespace
} // namespace mivaro
