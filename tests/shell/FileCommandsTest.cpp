/*
 * Drives the shell's file commands (Open, New, Save, Save As, Save As Template, Save Image and the
 * close query) against scripted dialogs, then checks what they leave behind. Each test queues
 * answers in dialogs.answers and paths in dialogs.fileAnswers, and runs a command. It then
 * compares the recorded file filters and messages, the document, the caption, currentFileName and
 * documentModified. The fixture writes the normal template before Start and then edits, so every
 * test begins with a modified untitled document. Looping tests replace dialogs with a fresh
 * ScriptedDialogs and reset the name and flag in each case, because the program keeps its state
 * between iterations.
 */
#include "ShellFixture.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QImage>

namespace mivaro::testing {
namespace {

// The commands' file dialogs are compared with these filter strings exactly, so any change to a
// dialog's filter text must be made here as well.
const std::string DocumentDialog = "Mivaro文档（*.mvr）|*.mvr default:mvr";
const std::string TemplateDialog = "Mivaro模板文档（*.mvt）|*.mvt default:mvt";
const std::string OpenDialog = "Mivaro文档（*.mvr）|*.mvr|Mivaro模板文档（*.mvt）|*.mvt";
const std::string PictureDialog = "位图文件（*.bmp）|*.bmp|PNG 图片 (*.png)|*.png|"
                                  "SVG 矢量图 (*.svg)|*.svg|PDF 文档 (*.pdf)|*.pdf default:bmp";
// Message texts that ExpectMessage compares exactly: the question New and Open ask before dropping
// unsaved work, and the one the close query asks.
const std::string SaveFirstQuestion = "是否保存先前的文件？";
const std::string CloseQuestion = "文件尚未保存，是否保存？";

// Started with the normal template Sample("模板") and then edited: a modified untitled document.
class FileCommandsTest : public ShellTest {
protected:
    // The template is written before Start because New later yields Sample("模板") from it. Edit
    // comes after Start so the change lands on the document the program loaded.
    FileCommandsTest() {
        WriteDocumentFile(NormalTemplate(), Sample("模板"), DocumentKind::Template);
        Start();
        Edit();
    }

    // Changing a label makes the document differ from the template. The flag is set by hand so the
    // commands treat the work as unsaved.
    void Edit() {
        app->document().settings.axisLabel[0] = "改过";
        app->state().documentModified = true;
    }
    FileCommands& commands() { return app->fileCommands(); }
    // A file inside a folder that does not exist, so every write to it fails and nothing is
    // created.
    std::string Unwritable() const { return folder.file("no-such-folder/a.mvr"); }

    // Checks the message at index, in the order the messages were shown. ASSERT_GT ends only this
    // helper when too few messages were recorded. For every message in these tests, Ok-only boxes
    // carry a warning icon and question boxes carry an information icon.
    void ExpectMessage(std::size_t index, const std::string& text, const std::string& caption,
                       MessageButtons buttons) {
        ASSERT_GT(dialogs.messages.size(), index);
        EXPECT_EQ(dialogs.messages[index].text, text);
        EXPECT_EQ(dialogs.messages[index].caption, caption);
        EXPECT_EQ(dialogs.messages[index].buttons, buttons);
        EXPECT_EQ(dialogs.messages[index].icon,
                  buttons == MessageButtons::Ok ? MessageIcon::Warning : MessageIcon::Information);
    }
};

// The first Save asks for a name and adopts it. The second Save writes to that name without a
// dialog, so the filter list still holds one entry.
TEST_F(FileCommandsTest, SaveAsksForANameOnceThenWritesThere) {
    const std::string path = folder.file("a.mvr");
    dialogs.fileAnswers = {path};
    EXPECT_TRUE(commands().Save());
    EXPECT_EQ(dialogs.fileFilters, std::vector<std::string>{DocumentDialog});
    EXPECT_EQ(KindOf(path), 'D');
    EXPECT_EQ(Caption(), "MivaroIV - " + path);
    EXPECT_FALSE(app->state().documentModified);

    Edit();
    // Removing the file means KindOf can only find a document if the second Save really wrote
    // again.
    std::filesystem::remove(path);
    EXPECT_TRUE(commands().Save());
    EXPECT_EQ(dialogs.fileFilters.size(), 1u);
    EXPECT_EQ(KindOf(path), 'D');
    EXPECT_FALSE(app->state().documentModified);
}

// Save As switches the current name, and a later Save writes to the new one. Both dialogs use the
// document filter.
TEST_F(FileCommandsTest, SaveAsThenSaveWritesTheNewFile) {
    const std::string first = folder.file("first.mvr");
    const std::string second = folder.file("second.mvr");
    dialogs.fileAnswers = {first, second};
    commands().Save();
    commands().SaveAs();
    EXPECT_EQ(app->state().currentFileName, second);
    EXPECT_EQ(Caption(), "MivaroIV - " + second);
    Edit();
    std::filesystem::remove(second);
    commands().Save();
    EXPECT_EQ(KindOf(second), 'D');
    EXPECT_EQ(dialogs.fileFilters, (std::vector<std::string>{DocumentDialog, DocumentDialog}));
}

// Both queued answers point into a missing folder: the first is for Save, the second for Save As.
TEST_F(FileCommandsTest, AFailedWriteKeepsCaptionAndModifiedFlag) {
    dialogs.fileAnswers = {Unwritable(), Unwritable()};
    EXPECT_FALSE(commands().Save());
    ExpectMessage(0, "文件保存失败！", "错误", MessageButtons::Ok);
    // Save keeps the name chosen in its dialog; Save As does not adopt it.
    EXPECT_EQ(app->state().currentFileName, Unwritable());
    // The failed write left the caption untitled, even though the chosen name was kept.
    EXPECT_EQ(Caption(), "MivaroIV - 未命名");
    EXPECT_TRUE(app->state().documentModified);

    // Clearing the name lets the check below show that Save As did not take up its failing path.
    app->state().currentFileName.clear();
    commands().SaveAs();
    // The second message is Save As's own failure report.
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(app->state().currentFileName, "");
    EXPECT_TRUE(app->state().documentModified);
}

TEST_F(FileCommandsTest, SaveAsTemplateChangesNothingButTheFile) {
    const std::string path = folder.file("a.mvt");
    dialogs.fileAnswers = {path};
    commands().SaveAsTemplate();
    EXPECT_EQ(dialogs.fileFilters, std::vector<std::string>{TemplateDialog});
    EXPECT_EQ(KindOf(path), 'T');
    EXPECT_EQ(app->state().currentFileName, "");
    EXPECT_EQ(Caption(), "MivaroIV - 未命名");
    EXPECT_TRUE(app->state().documentModified);
}

// No file answers are queued, so each dialog returns as cancelled, and each dialog's filter is
// still recorded in order.
TEST_F(FileCommandsTest, CancelledDialogsChangeNothing) {
    // Clearing the flag keeps Open from asking the save-first question, so the five file dialogs
    // are the only interactions.
    app->state().documentModified = false;
    const Document before = app->document();
    commands().Open();
    commands().Save();
    commands().SaveAs();
    commands().SaveAsTemplate();
    commands().SaveImage();
    EXPECT_EQ(dialogs.fileFilters,
              (std::vector<std::string>{OpenDialog, DocumentDialog, DocumentDialog, TemplateDialog,
                                        PictureDialog}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(app->document(), before);
    EXPECT_EQ(Caption(), "MivaroIV - 未命名");
    // Counting the folder's entries proves that no command left a file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2)
        << "only run/ and config/";
}

// Opening a template asks one question. Yes adopts the template's own path; No opens its content
// as an untitled document. Both leave the document unmodified.
TEST_F(FileCommandsTest, OpeningATemplate) {
    struct Case {
        const char* reason;
        MessageResult answer;
        bool adopted;
    };
    for (const Case& c : {Case{"work on the template itself", MessageResult::Yes, true},
                          Case{"a new untitled document based on it", MessageResult::No, false}}) {
        SCOPED_TRACE(c.reason);
        const std::string path = WriteFile("a.mvt", Sample("打开的"), DocumentKind::Template);
        // Each case resets the name, the flag and the dialogs, because the previous case left the
        // program on the opened template.
        app->state().documentModified = false;
        app->state().currentFileName = folder.file("before.mvr");
        dialogs = ScriptedDialogs();
        dialogs.answers = {c.answer};
        // The second file answer is used only when the following Save must ask for a name, which
        // happens in the No case.
        dialogs.fileAnswers = {path, folder.file("named.mvr")};
        commands().Open();
        EXPECT_EQ(dialogs.fileFilters, std::vector<std::string>{OpenDialog});
        EXPECT_EQ(app->document(), Sample("打开的"));
        EXPECT_EQ(app->state().currentFileName, c.adopted ? path : "");
        EXPECT_EQ(Caption(), c.adopted ? "MivaroIV - " + path : "MivaroIV - 未命名");
        EXPECT_FALSE(app->state().documentModified);

        // Saving writes a document: over the template itself, or under a name asked for.
        commands().Save();
        // In the Yes case Save overwrites the template file as a document ('D') without a dialog.
        // In the No case the template stays 'T' and Save shows a second dialog.
        EXPECT_EQ(KindOf(path), c.adopted ? 'D' : 'T');
        EXPECT_EQ(dialogs.fileFilters.size(), c.adopted ? 1u : 2u);
    }
}

// The fixture's edits are pending, so Open first asks whether to save. No drops the edits and
// clears the flag, and the read failure becomes message 1. The document keeps its earlier content
// because the file could not be read.
TEST_F(FileCommandsTest, OpeningAFileThatCannotBeReadStillClearsTheModifiedFlag) {
    std::ofstream(folder.file("bad.mvr")) << "XYZ";
    dialogs.answers = {MessageResult::No};
    dialogs.fileAnswers = {folder.file("bad.mvr")};
    const Document before = app->document();
    commands().Open();
    ExpectMessage(1, "文件格式错误，无法打开。", "错误", MessageButtons::Ok);
    EXPECT_EQ(app->document(), before);
    EXPECT_FALSE(app->state().documentModified);
}

// The same five answers are tried for New and then for Open. The document changes and the flag
// clears only when the command goes on.
TEST_F(FileCommandsTest, TheSaveFirstQuestionOfNewAndOpen) {
    struct Case {
        const char* reason;
        std::deque<MessageResult> answers;
        std::deque<std::optional<std::string>> files;
        bool goesOn;
        bool saved;
    };
    const std::string saved = folder.file("saved.mvr");
    const std::string opened = WriteFile("opened.mvr", Sample("打开的"));
    // Worked through for Open with "Yes saves, then goes on": the save dialog takes saved, which
    // writes saved.mvr as a document. The open dialog then takes opened, and the caption shows its
    // path.
    const std::vector<Case> cases = {
        {"Cancel ends the command", {MessageResult::Cancel}, {}, false, false},
        {"No drops the changes", {MessageResult::No}, {}, true, false},
        {"Yes saves, then goes on", {MessageResult::Yes}, {saved}, true, true},
        {"Yes whose save dialog is cancelled keeps the work",
         {MessageResult::Yes},
         {std::nullopt},
         false,
         false},
        {"Yes whose save fails keeps the work", {MessageResult::Yes}, {Unwritable()}, false, false},
    };
    for (bool isNew : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(isNew ? "New: " : "Open: ") + c.reason);
            // The name is cleared so that Yes always has to ask for a file name.
            app->state().currentFileName.clear();
            Edit();
            // Removing saved.mvr each time lets KindOf return '\0' in the cases that must not
            // write.
            std::filesystem::remove(saved);
            const Document edited = app->document();
            dialogs = ScriptedDialogs();
            dialogs.answers = c.answers;
            dialogs.fileAnswers = c.files;
            // Open's dialog takes opened after any save answer. New shows no open dialog, so this
            // answer stays unused there.
            dialogs.fileAnswers.push_back(opened);
            isNew ? commands().New() : commands().Open();

            ExpectMessage(0, SaveFirstQuestion, "询问", MessageButtons::YesNoCancel);
            EXPECT_EQ(KindOf(saved), c.saved ? 'D' : '\0');
            if (c.goesOn) {
                EXPECT_EQ(app->document(), isNew ? Sample("模板") : Sample("打开的"));
                EXPECT_EQ(Caption(), isNew ? "MivaroIV - 未命名" : "MivaroIV - " + opened);
                EXPECT_FALSE(app->state().documentModified);
            } else {
                EXPECT_EQ(app->document(), edited);
                EXPECT_TRUE(app->state().documentModified);
            }
        }
    }
}

// The document is first saved under a name, then the normal template is removed. After No to the
// save-first question, New cannot open the template: the name is dropped and the flag cleared, but
// the edited content stays.
TEST_F(FileCommandsTest, NewWithoutANormalTemplateKeepsTheContentButUntitled) {
    const std::string path = folder.file("a.mvr");
    dialogs.fileAnswers = {path};
    commands().Save();
    Edit();
    std::filesystem::remove(NormalTemplate());
    const Document edited = app->document();
    dialogs.answers = {MessageResult::No};
    commands().New();
    ExpectMessage(1, "文件打开失败！", "错误", MessageButtons::Ok);
    EXPECT_EQ(app->document(), edited);
    EXPECT_EQ(app->state().currentFileName, "");
    EXPECT_EQ(Caption(), "MivaroIV - 未命名");
    EXPECT_FALSE(app->state().documentModified);
}

// The close query returns whether the window may close. It asks only when the document is
// modified, and a Yes whose save is cancelled or fails keeps the window.
TEST_F(FileCommandsTest, TheCloseQuery) {
    struct Case {
        const char* reason;
        bool modified;
        std::deque<MessageResult> answers;
        std::deque<std::optional<std::string>> files;
        bool closes;
    };
    const std::vector<Case> cases = {
        {"nothing to save", false, {}, {}, true},
        {"Cancel keeps the window", true, {MessageResult::Cancel}, {}, false},
        {"No closes without saving", true, {MessageResult::No}, {}, true},
        {"Yes saves and closes", true, {MessageResult::Yes}, {folder.file("a.mvr")}, true},
        {"Yes whose dialog is cancelled keeps the window",
         true,
         {MessageResult::Yes},
         {std::nullopt},
         false},
        {"Yes whose save fails keeps the window",
         true,
         {MessageResult::Yes},
         {Unwritable()},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Clearing the name makes every Yes go through the save dialog.
        app->state().currentFileName.clear();
        app->state().documentModified = c.modified;
        dialogs = ScriptedDialogs();
        dialogs.answers = c.answers;
        dialogs.fileAnswers = c.files;
        EXPECT_EQ(commands().CloseQuery(), c.closes);
        if (c.modified)
            ExpectMessage(0, CloseQuestion, "提示：", MessageButtons::YesNoCancel);
        else
            EXPECT_TRUE(dialogs.messages.empty());
    }
    // Only the "Yes saves and closes" case writes, so a.mvr must exist as a document.
    EXPECT_EQ(KindOf(folder.file("a.mvr")), 'D');
}

// The Exit action and the window's close box both run the close query. Cancel keeps the window
// shown.
TEST_F(FileCommandsTest, ExitGoesThroughTheCloseQuery) {
    MainWindow& window = app->mainWindow();
    dialogs.answers = {MessageResult::Cancel};
    window.actions().exit->trigger();
    EXPECT_TRUE(window.isVisible());
    ExpectMessage(0, CloseQuestion, "提示：", MessageButtons::YesNoCancel);

    // "是", then Cancel in the save dialog: nothing was saved, so the program stays open with
    // the changes rather than lose them.
    dialogs = ScriptedDialogs();
    dialogs.answers = {MessageResult::Yes};
    dialogs.fileAnswers = {std::nullopt};
    EXPECT_FALSE(window.close()) << "the close box asks the same";
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(app->state().documentModified);
    EXPECT_TRUE(dialogs.fileAnswers.empty()) << "the save dialog was shown";

    // No closes without saving, so the window is hidden.
    dialogs.answers = {MessageResult::No};
    window.actions().exit->trigger();
    EXPECT_FALSE(window.isVisible());
}

// The raster format follows the extension, compared without regard to case. A missing or other
// extension falls back to BMP; "picture.png.old" shows that only the last extension counts.
TEST_F(FileCommandsTest, SaveImageWritesTheFormatTheExtensionNames) {
    app->canvas().setPenColour(0x0000FF);
    app->canvas().line(0, 0, 40, 40);
    const QImage& canvas = app->canvas().image();
    const struct {
        const char* reason;
        const char* name;
        const char* format;
    } cases[] = {
        {"the PNG filter", "picture.png", "PNG"},
        {"a typed upper-case extension", "PICTURE.PNG", "PNG"},
        {"the bitmap filter", "picture.bmp", "BMP"},
        {"no extension", "picture", "BMP"},
        {"another extension", "picture.png.old", "BMP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string path = folder.file(c.name);
        // Writing "old" first proves that SaveImage replaces an existing file.
        std::ofstream(path) << "old";
        dialogs.fileAnswers = {path};
        commands().SaveImage();
        const std::string bytes = ReadBytes(path);
        const QImage written = QImage::fromData(QByteArray::fromStdString(bytes), c.format);
        // On a size mismatch the first four bytes are printed, to show which format was actually
        // written.
        ASSERT_EQ(written.size(), canvas.size()) << bytes.substr(0, 4);
        // The decoded image is converted to RGB32 so that it matches the canvas image in the
        // comparison.
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), canvas);
        std::filesystem::remove(path);
    }
    EXPECT_EQ(dialogs.fileFilters, std::vector<std::string>(std::size(cases), PictureDialog));
    // Exporting a picture does not count as saving the document, so the flag stays set.
    EXPECT_TRUE(app->state().documentModified);
}

// The vector formats replay the document rather than copy the canvas: a line painted on the
// canvas by hand is not in them, the document's axes are.
TEST_F(FileCommandsTest, SaveImageAsSvgOrPdfReplaysTheDocumentAtTheCanvasSize) {
    // The hand-drawn line is painted only so the checks can show it is absent from the vector
    // output.
    app->canvas().setPenColour(0x0000FF);
    app->canvas().line(0, 0, 40, 40);
    // The upper-case ".PDF" shows the vector formats are also chosen without regard to case.
    for (const char* name : {"picture.svg", "picture.PDF"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.file(name);
        dialogs.fileAnswers = {path};
        commands().SaveImage();
        const std::string bytes = ReadBytes(path);
        const bool svg = std::string(name).ends_with(".svg");
        // rfind from position 0 can match only at the start, so this checks the file's leading
        // signature.
        EXPECT_EQ(bytes.rfind(svg ? "<?xml" : "%PDF-", 0), 0u) << bytes.substr(0, 8);
        if (svg) {
            // The SVG must declare the canvas width in pixels.
            EXPECT_NE(bytes.find("width=\"" + std::to_string(app->canvas().width()) + "px\""),
                      std::string::npos);
            EXPECT_EQ(bytes.find("#ff0000"), std::string::npos) << "the hand-drawn line";
            EXPECT_EQ(bytes.find("<image"), std::string::npos) << "shapes, not the canvas's pixels";
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// One target is in a missing folder; the other is an existing directory with a picture's name.
// Both writes fail without a message, the directory survives, and no partial file is left.
TEST_F(FileCommandsTest, APictureThatCannotBeWrittenShowsNothingAndLeavesNoFile) {
    const std::string folderTarget = folder.file("taken.png");
    std::filesystem::create_directory(folderTarget);
    dialogs.fileAnswers = {Unwritable(), folderTarget};
    commands().SaveImage();
    commands().SaveImage();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3)
        << "only run/, config/ and the folder: no partial picture";
}

// A zero-size canvas encodes to nothing, and SaveImage then leaves the existing file's bytes
// unchanged.
TEST_F(FileCommandsTest, SaveImageOfACanvasThatCannotBeEncodedKeepsTheOldPicture) {
    app->canvas().resize(0, 0); // a window shrunk to nothing: no bitmap can be made
    ASSERT_EQ(app->canvas().pictureAsBmp(), "");
    const std::string path = folder.file("picture.bmp");
    std::ofstream(path) << "old";
    dialogs.fileAnswers = {path};
    commands().SaveImage();
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
} // namespace mivaro::testing
