/*
 * Drives the function-library and picture-library windows end to end through their Qt controls.
 * Each test sets a ScriptedModalHost script that receives the modal dialog, finds controls by
 * object name, clicks and types into them, and returns the dialog's result as the modal answer.
 * ScriptedDialogs hands out queued answers for message boxes and file dialogs and records every
 * message shown. Tests then check what was asked and what reached the SQLite function store, the
 * ApplicationState picture list and the picture library file. The fixture's members are declared
 * in dependency order because context, functions and libraries are built from the members declared
 * before them.
 */
#include "library/LibraryWindows.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "library/PictureLibraryFile.h"
#include "library/PicturePreview.h"
#include "library/SqliteFunctionLibrary.h"
#include "platform/Gb18030Codec.h"
#include "platform/PosixFileStore.h"
#include "platform/WindowContext.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedModalHost.h"
#include "support/TemporaryFolder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace mivaro::testing {
namespace {

// Searches the whole child tree by object name and throws with the control's name instead of
// returning null, so a renamed control fails the test by naming it rather than dereferencing
// nothing.
template <typename Control> Control& Find(QDialog& dialog, const char* name) {
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    return *control;
}

void Click(QDialog& dialog, const char* button) {
    Find<QPushButton>(dialog, button).click();
}

// Selecting everything first makes the typed keys replace the box's text instead of appending to
// it; keyClicks sends real key events, so the window reacts as it would to typing (the picture
// list relabels on each key).
void Retype(QDialog& dialog, const char* box, const QString& text) {
    QLineEdit& edit = Find<QLineEdit>(dialog, box);
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

// A line chosen as by a click; the window handles it once the list is done with the click.
void Choose(QDialog& dialog, const char* list, int row) {
    Find<QListWidget>(dialog, list).setCurrentRow(row);
    QCoreApplication::processEvents();
}

// Gathers the item texts in row order so a whole list can be compared in one expectation.
QStringList Lines(QDialog& dialog, const char* list) {
    QStringList lines;
    QListWidget& widget = Find<QListWidget>(dialog, list);
    for (int i = 0; i < widget.count(); ++i)
        lines << widget.item(i)->text();
    return lines;
}

class LibraryWindowsTest : public ::testing::Test {
protected:
    // The run directory needs a lib folder because the picture library file lives at run/lib under
    // it, and a save into a missing folder fails; the callback only counts how often the design
    // window's list would be refilled.
    LibraryWindowsTest() {
        std::filesystem::create_directories(folder.file("run/lib"));
        state.runDirectory = folder.file("run");
        // Windows are expected to be parented to this widget, which the first test of each window
        // checks.
        host.owner = &owner;
        libraries.setFunctionListChanged([this] { ++listRefills; });
    }
    // A small picture file of the given size.
    std::string Picture(const std::string& name, int width, int height) const {
        // A solid image whose file format QImage picks from the name's suffix; a failed save is
        // reported but the path is still returned.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        const std::string path = folder.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
    std::string PictureFile() const { return PictureLibraryPath(state.runDirectory); }

    TemporaryFolder folder;
    Document document;
    ApplicationState state;
    ScriptedDialogs dialogs;
    ScriptedModalHost host;
    QWidget owner;
    WindowContext context{document, state, dialogs, host};
    // The first test expects a fresh database to hold exactly one function, read back as
    // SampleFunction at index 1.
    std::unique_ptr<SqliteFunctionLibrary> functions =
        SqliteFunctionLibrary::Create(folder.file("fundb.edb"));
    PosixFileStore files;
    Gb18030Codec codec;
    LibraryWindows libraries{context, *functions, files, codec};
    int listRefills = 0;
};

// New appends a default record, selects it and resets the form box to its first entry, which
// disables the constants box. Modify stores the boxes as record 2, and the quote, semicolon and
// double quotes in the name show that the text is stored unchanged.
TEST_F(LibraryWindowsTest, AFunctionIsAddedAndEditedThroughTheWindowsControls) {
    host.script = [&](QDialog& window) {
        EXPECT_EQ(window.parentWidget(), &owner);
        EXPECT_EQ(Lines(window, "functionList"), QStringList{"正比例函数"});
        EXPECT_EQ(Find<QComboBox>(window, "formBox").currentText(), "2-Tavel式");
        EXPECT_TRUE(Find<QPlainTextEdit>(window, "constantsEdit").isEnabled());

        Click(window, "newButton");
        EXPECT_EQ(Lines(window, "functionList"), (QStringList{"正比例函数", "新函数"}));
        EXPECT_EQ(Find<QListWidget>(window, "functionList").currentRow(), 1);
        EXPECT_EQ(Find<QLineEdit>(window, "nameEdit").text(), "新函数");
        EXPECT_EQ(Find<QComboBox>(window, "formBox").currentText(), "1-普通式");
        EXPECT_FALSE(Find<QPlainTextEdit>(window, "constantsEdit").isEnabled());

        Retype(window, "nameEdit", "it's; \"mine\"");
        // Down moves the form box from its first entry to the second, which is where the stored
        // form number 2 comes from.
        QTest::keyClick(&Find<QComboBox>(window, "formBox"), Qt::Key_Down);
        EXPECT_TRUE(Find<QPlainTextEdit>(window, "constantsEdit").isEnabled());
        QTest::keyClicks(&Find<QPlainTextEdit>(window, "constantsEdit"), "1,2");
        Retype(window, "expressionEdit", "a1x2");
        Retype(window, "domainEdit", "[0;1]");
        Click(window, "modifyButton");
        EXPECT_EQ(Lines(window, "functionList"), (QStringList{"正比例函数", "it's; \"mine\""}));

        // No question is expected on close because Modify already stored the edits.
        Click(window, "closeButton");
        return window.result();
    };
    libraries.EditFunctionLibrary();
    EXPECT_EQ(host.opened, std::vector<QString>{"函数处理"});
    EXPECT_EQ(*functions->read(2), (LibraryFunction{"it's; \"mine\"", 2, "a1x2", "[0;1]", "1,2"}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(listRefills, 1) << "关闭 refills the design window's list";
}

// reject() stands for the title bar's close box: a pending edit raises the same question, No keeps
// record 1 unchanged, and unlike the close button nothing is refilled.
TEST_F(LibraryWindowsTest, TheFunctionWindowsCloseBoxAsksAndRefillsNothing) {
    host.script = [&](QDialog& window) {
        QTest::keyClicks(&Find<QLineEdit>(window, "expressionEdit"), "+1");
        dialogs.answers = {MessageResult::No};
        window.reject();
        return window.result();
    };
    libraries.EditFunctionLibrary();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "修改内容尚未保存，是否保存？");
    EXPECT_EQ(*functions->read(1), SampleFunction());
    EXPECT_EQ(listRefills, 0);
}

TEST_F(LibraryWindowsTest, TheFunctionWindowsCloseButtonAsksAboutUnstoredEdits) {
    struct Case {
        const char* reason;
        MessageResult answer;
        std::string storedDomain;
    };
    // The No case reads back "-", so SampleFunction's domain is "-" and typing without selecting
    // first appends, giving "-[0,1]" when Yes stores it.
    for (const Case& c : {Case{"Yes stores them", MessageResult::Yes, "-[0,1]"},
                          Case{"No drops them", MessageResult::No, "-"}}) {
        SCOPED_TRACE(c.reason);
        // Record 1 is reset each pass so the Yes case's stored domain does not carry into the No
        // case.
        ASSERT_EQ(functions->update(1, SampleFunction()), LibraryChange::Done);
        // A fresh ScriptedDialogs clears the messages recorded by the previous case.
        dialogs = ScriptedDialogs();
        host.script = [&](QDialog& window) {
            QTest::keyClicks(&Find<QLineEdit>(window, "domainEdit"), "[0,1]");
            dialogs.answers = {c.answer};
            Click(window, "closeButton");
            return window.result();
        };
        libraries.EditFunctionLibrary();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "修改内容尚未保存，是否保存？");
        EXPECT_EQ(functions->read(1)->domain, c.storedDomain);
    }
}

// A second record gives the click another line to move to. The window is shown and exposed so the
// click lands on a real item rectangle. After Yes stores the edit, record 1 is still shown, with
// row 0 current and the only selected item.
TEST_F(LibraryWindowsTest, AfterStoringOnAClickTheListStillSelectsTheShownRecord) {
    functions->add({"second", 1, "x", "", ""});
    host.script = [&](QDialog& window) {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::keyClicks(&Find<QLineEdit>(window, "domainEdit"), "[0,1]");
        dialogs.answers = {MessageResult::Yes};
        QListWidget& list = Find<QListWidget>(window, "functionList");
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(1)).center());
        // Lets the window handle the click after the list has finished with it, as Choose does.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(Find<QLineEdit>(window, "nameEdit").text(), "正比例函数");
        EXPECT_EQ(list.currentRow(), 0);
        EXPECT_EQ(list.selectedItems(), QList<QListWidgetItem*>{list.item(0)});
        Click(window, "closeButton");
        return window.result();
    };
    libraries.EditFunctionLibrary();
    EXPECT_EQ(functions->read(1)->domain, "-[0,1]");
}

// Add takes its path from the queued file answer and names the item "untitled" plus its number,
// here 2. Renaming relabels the line at once, and closing with Yes stores the rename into state
// and writes the file, which loads back equal.
TEST_F(LibraryWindowsTest, APictureIsAddedAndTheFileWrittenOnClose) {
    const std::string sun = Picture("sun.png", 40, 20);
    const std::string moon = Picture("moon.bmp", 10, 10);
    state.pictureLibrary = {{"sun", sun}};
    host.script = [&](QDialog& window) {
        EXPECT_EQ(window.parentWidget(), &owner);
        EXPECT_EQ(Lines(window, "pictureList"), QStringList{"1.sun"});
        EXPECT_TRUE(Find<PicturePreview>(window, "preview").hasPicture());

        dialogs.fileAnswers = {moon};
        Click(window, "addButton");
        EXPECT_EQ(Lines(window, "pictureList"), (QStringList{"1.sun", "2.untitled2"}));
        EXPECT_EQ(Find<QLineEdit>(window, "pathEdit").text().toStdString(), moon);
        EXPECT_EQ(Find<PicturePreview>(window, "preview").file(), moon);

        Retype(window, "nameEdit", "moon");
        EXPECT_EQ(Lines(window, "pictureList"), (QStringList{"1.sun", "2.moon"}));
        dialogs.answers = {MessageResult::Yes};
        Click(window, "closeButton");
        return window.result();
    };
    libraries.EditPictureLibrary();
    EXPECT_EQ(host.opened, std::vector<QString>{"图片库编辑"});
    const PictureLibrary expected = {{"sun", sun}, {"moon", moon}};
    EXPECT_EQ(state.pictureLibrary, expected);
    EXPECT_EQ(LoadPictureLibrary(PictureFile(), files, codec), expected);
}

// Path "/p/b.png" does not exist, so the preview stays empty. Two deletes empty the list and
// disable delete and the name box. Rejecting keeps the deletions in state but writes nothing, so
// the file still holds both items.
TEST_F(LibraryWindowsTest, ThePictureWindowsCloseBoxWritesNothing) {
    state.pictureLibrary = {{"a", "/p/a.png"}, {"b", "/p/b.png"}};
    ASSERT_TRUE(SavePictureLibrary(PictureFile(), state.pictureLibrary, files, codec));
    host.script = [&](QDialog& window) {
        Choose(window, "pictureList", 1);
        EXPECT_EQ(Find<QLineEdit>(window, "nameEdit").text(), "b");
        EXPECT_FALSE(Find<PicturePreview>(window, "preview").hasPicture()) << "no such file";
        Click(window, "deleteButton");
        Click(window, "deleteButton");
        EXPECT_FALSE(Find<QPushButton>(window, "deleteButton").isEnabled());
        EXPECT_FALSE(Find<QLineEdit>(window, "nameEdit").isEnabled());
        window.reject();
        return window.result();
    };
    libraries.EditPictureLibrary();
    EXPECT_TRUE(state.pictureLibrary.empty()) << "the change stays in memory";
    EXPECT_EQ(LoadPictureLibrary(PictureFile(), files, codec).size(), 2u);
}

// Once a copy path is set, the close writes there: the copy loads back with the remaining item
// while the run directory's file keeps both. No question is asked because only a deletion, not an
// unstored item edit, is pending.
TEST_F(LibraryWindowsTest, WithAUsersCopyTheFirstWriteMakesItAndLeavesTheShippedFile) {
    state.pictureLibrary = {{"a", "/p/a.png"}, {"b", "/p/b.png"}};
    ASSERT_TRUE(SavePictureLibrary(PictureFile(), state.pictureLibrary, files, codec));
    const std::string copy = folder.file("home/data/lib/imgbase.dat");
    libraries.setPictureFileCopy(copy);
    host.script = [&](QDialog& window) {
        Click(window, "deleteButton");
        Click(window, "closeButton");
        return window.result();
    };
    libraries.EditPictureLibrary();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(LoadPictureLibrary(copy, files, codec), (PictureLibrary{{"b", "/p/b.png"}}));
    EXPECT_EQ(LoadPictureLibrary(PictureFile(), files, codec).size(), 2u);
}

// OK returns the selected line as a name or, with the numbers radio on, as its 1-based number,
// together with the item's path; cancel returns nothing.
TEST_F(LibraryWindowsTest, BrowsingGivesTheChosenLineAndThePicturesPath) {
    const std::string sun = Picture("sun.png", 40, 20);
    state.pictureLibrary = {{"moon", "/p/moon.png"}, {"sun", sun}};
    struct Case {
        const char* reason;
        std::function<int(QDialog&)> script;
        std::optional<PictureChoice> choice;
    };
    const Case cases[] = {
        {"a name",
         [](QDialog& window) {
             Choose(window, "pictureList", 1);
             EXPECT_TRUE(Find<PicturePreview>(window, "preview").hasPicture());
             Click(window, "okButton");
             return window.result();
         },
         PictureChoice{"sun", sun}},
        {"a number",
         [](QDialog& window) {
             Choose(window, "pictureList", 1);
             // Switching to numbers relabels the lines as "1", "2" and keeps row 1, so the choice
             // is "2".
             Find<QRadioButton>(window, "numbersRadio").click();
             EXPECT_EQ(Lines(window, "pictureList"), (QStringList{"1", "2"}));
             EXPECT_EQ(Find<QListWidget>(window, "pictureList").currentRow(), 1);
             Click(window, "okButton");
             return window.result();
         },
         PictureChoice{"2", sun}},
        {"cancelled",
         [](QDialog& window) {
             Click(window, "cancelButton");
             return window.result();
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        host.script = c.script;
        EXPECT_EQ(libraries.BrowsePictureLibrary(), c.choice) << c.reason;
    }
    // host.opened records the title of each window opened; the last browse checks it.
    EXPECT_EQ(host.opened.back(), "浏览图片库");

    // With an empty library nothing is selected, so even OK returns no choice.
    state.pictureLibrary.clear();
    host.script = [](QDialog& window) {
        Click(window, "okButton");
        return window.result();
    };
    EXPECT_EQ(libraries.BrowsePictureLibrary(), std::nullopt) << "an empty library";
}

} // namespace
} // namespace mivaro::testing
