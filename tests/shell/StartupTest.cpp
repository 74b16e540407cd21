/*
 * Starts the application with different run directories, settings, files and command-line
 * arguments, and checks the document, caption, state and messages it begins with. Each test writes
 * what it needs into the fixture's temporary folder before calling Start. Tests that try several
 * cases reset app between them, so each case gets a fresh application. ExpectCleanStart holds the
 * state each successful start must show: unmodified, no picture, no pending transform change and
 * the add-function tool chosen.
 */
#include "ShellFixture.h"
#include "library/FunctionLibrary.h"
#include "record/DrawingRecordWindow.h"
#include "shell/MainWindow.h"
#include "shell/ToolWindows.h"
#include "tools/DesignWindow.h"
#include "tools/ToolsWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QStandardPaths>
#include <functional>
#include <sys/stat.h>

namespace mivaro::testing {
namespace {

using StartupTest = ShellTest;

void ExpectCleanStart(MivaroApplication& app) {
    EXPECT_FALSE(app.state().documentModified);
    EXPECT_FALSE(app.state().canvasHasImage);
    EXPECT_FALSE(app.state().transformChanged);
    EXPECT_EQ(app.state().currentTool, ToolKind::AddFunction);
}

TEST_F(StartupTest, WithoutANormalTemplateTheBuiltInDefaultsApply) {
    MivaroApplication& mivaro = Start();
    EXPECT_EQ(mivaro.document(), DefaultDocument());
    EXPECT_EQ(Caption(), "MivaroIV - 未命名");
    EXPECT_EQ(mivaro.state().currentFileName, "");
    EXPECT_EQ(mivaro.state().runDirectory, RunDirectory());
    EXPECT_TRUE(dialogs.messages.empty());
    ExpectCleanStart(mivaro);
    // Even when no template file exists, the start stores the normal template's path under
    // NormalModel in the settings.
    EXPECT_EQ(QSettings("Mivaro", "Mivaro").value("NormalModel").toString().toStdString(),
              NormalTemplate());
}

TEST_F(StartupTest, TheNormalTemplateReplacesTheDefaultsWithoutAQuestion) {
    WriteDocumentFile(NormalTemplate(), Sample(), DocumentKind::Template);
    MivaroApplication& mivaro = Start();
    EXPECT_EQ(mivaro.document(), Sample());
    EXPECT_EQ(Caption(), "MivaroIV - 未命名");
    EXPECT_TRUE(dialogs.messages.empty());
    ExpectCleanStart(mivaro);
}

TEST_F(StartupTest, TheShippedNormalTemplateHoldsTheBuiltInDefaults) {
    // MIVARO_RUN_DIR names the shipped run directory; its template must have the kind letter 'T'
    // and load to exactly the built-in defaults.
    std::filesystem::copy_file(MIVARO_RUN_DIR "/lib/normal.mvt", NormalTemplate());
    EXPECT_EQ(KindOf(NormalTemplate()), 'T');
    EXPECT_EQ(Start().document(), DefaultDocument());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StartupTest, AnUnreadableNormalTemplateFallsBackToTheDefaults) {
    // A template file with unrecognised content gives one format error message and leaves the
    // defaults.
    std::ofstream(NormalTemplate()) << "not a template";
    EXPECT_EQ(Start().document(), DefaultDocument());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "文件格式错误，无法打开。");
}

TEST_F(StartupTest, ASettingNamingAMissingTemplateMeansTheDefaults) {
    // A NormalModel setting that points at a missing file wins over the run directory's
    // normal.mvt, so the sample written there is not loaded.
    QSettings("Mivaro", "Mivaro").setValue("NormalModel", "/nowhere/normal.mvt");
    WriteDocumentFile(NormalTemplate(), Sample(), DocumentKind::Template);
    EXPECT_EQ(Start().document(), DefaultDocument());
}

TEST_F(StartupTest, ADocumentArgumentIsOpenedAndNamesTheWindow) {
    Document rotated = Sample();
    // The rotation checks that settings other than the defaults come through the argument, while
    // the opened document still starts unmodified.
    rotated.settings.axisAngle = {30.0, 30.0};
    const std::string path = WriteFile("a.mvr", rotated);
    MivaroApplication& mivaro = Start({path});
    EXPECT_EQ(mivaro.document(), rotated);
    EXPECT_EQ(mivaro.state().currentFileName, path);
    EXPECT_EQ(Caption(), "MivaroIV - " + path);
    EXPECT_TRUE(dialogs.messages.empty());
    ExpectCleanStart(mivaro);
}

TEST_F(StartupTest, ARelativeDocumentArgumentIsNamedByItsFullPath) {
    std::filesystem::create_directory(folder.path() / "sub");
    WriteFile("sub/a.mvr", Sample());
    const std::filesystem::path before = std::filesystem::current_path();
    // Moving the working directory into the temporary folder makes both relative spellings resolve
    // there, and each must be named by one full path without "." or "..".
    std::filesystem::current_path(folder.path());
    const std::string expected = (std::filesystem::current_path() / "sub" / "a.mvr").string();
    for (const std::string argument : {"sub/a.mvr", "./sub/../sub/a.mvr"}) {
        SCOPED_TRACE(argument);
        MivaroApplication& mivaro = Start({argument});
        EXPECT_EQ(mivaro.state().currentFileName, expected);
        EXPECT_EQ(Caption(), "MivaroIV - " + expected);
        app.reset();
    }
    // The old working directory is restored so that later tests do not run inside this test's
    // folder.
    std::filesystem::current_path(before);
}

TEST_F(StartupTest, ATemplateArgumentAsksItsQuestionOnce) {
    struct Case {
        const char* reason;
        MessageResult answer;
        bool adopted;
    };
    for (const Case& c : {Case{"work on the template", MessageResult::Yes, true},
                          Case{"a new document based on it", MessageResult::No, false}}) {
        SCOPED_TRACE(c.reason);
        dialogs = ScriptedDialogs();
        // Two answers are queued, although only one question is expected; a second question would
        // use the spare answer and fail the size check.
        dialogs.answers = {c.answer, c.answer};
        const std::string path = WriteFile("a.mvt", Sample(), DocumentKind::Template);
        MivaroApplication& mivaro = Start({path});
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "是要打开模板，对模板进行操作么？");
        EXPECT_EQ(mivaro.document(), Sample());
        // Yes takes the template's path as the file name, while No keeps its content under an
        // untitled document.
        EXPECT_EQ(Caption(), c.adopted ? "MivaroIV - " + path : "MivaroIV - 未命名");
        EXPECT_EQ(mivaro.state().currentFileName, c.adopted ? path : "");
        ExpectCleanStart(mivaro);
        app.reset();
    }
}

TEST_F(StartupTest, AnArgumentNamingNoFileIsIgnored) {
    const std::string pipe = folder.file("pipe.mvr");
    // A named pipe exists but is no regular file; together with a missing file and a directory it
    // gives three arguments that must all be ignored without a message.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& argument : {folder.file("missing.mvr"), folder.path().string(), pipe}) {
        SCOPED_TRACE(argument);
        MivaroApplication& mivaro = Start({argument});
        EXPECT_EQ(mivaro.document(), DefaultDocument());
        EXPECT_EQ(Caption(), "MivaroIV - 未命名");
        EXPECT_TRUE(dialogs.messages.empty());
        app.reset();
    }
}

TEST_F(StartupTest, ThePictureLibraryIsLoaded) {
    // imgbase.dat holds a name line and a path line separated by CRLF, and they are read as one
    // name and path pair.
    std::ofstream(folder.file("run/lib/imgbase.dat"), std::ios::binary)
        << "sun\r\n/pictures/sun.bmp";
    EXPECT_EQ(Start().state().pictureLibrary, (PictureLibrary{{"sun", "/pictures/sun.bmp"}}));
}

TEST_F(StartupTest, TheFunctionLibraryIsOpenedOrMadeWhereItCanBeKept) {
    // The per-user data folder is where the library must go when the run directory cannot hold a
    // dat folder.
    const std::string dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    struct Case {
        const char* reason;
        std::function<void()> prepare;
        std::string libraryFile;
        std::string statusMentions; // empty: the status bar stays empty
    };
    const Case cases[] = {
        {"a first start makes dat/fundb.edb", [] {}, FunctionLibraryPath(), ""},
        {"a damaged file is kept aside",
         [&] {
             std::filesystem::create_directories(folder.file("run/dat"));
             std::ofstream(FunctionLibraryPath()) << "damaged";
         },
         FunctionLibraryPath(), FunctionLibraryPath() + ".damaged"},
        {"no dat folder can be made: the user's data folder",
         [&] { std::ofstream(folder.file("run/dat")) << "a file, not a folder"; },
         dataFolder + "/fundb.edb", dataFolder + "/fundb.edb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case starts with no application, no dat folder and no user data folder, so earlier
        // cases leave nothing behind.
        app.reset();
        std::filesystem::remove_all(folder.file("run/dat"));
        std::filesystem::remove_all(dataFolder);
        c.prepare();
        MivaroApplication& mivaro = Start();
        // In every case the library holds only its sample entry and its file exists where
        // expected; the status bar names the kept-aside copy or the fallback file, and no message
        // box appears.
        EXPECT_EQ(mivaro.functionLibrary().names(), std::vector<std::string>{"正比例函数"});
        EXPECT_TRUE(std::filesystem::is_regular_file(c.libraryFile));
        const std::string status = mivaro.mainWindow().statusText().text().toStdString();
        if (c.statusMentions.empty())
            EXPECT_EQ(status, "");
        else
            EXPECT_NE(status.find(c.statusMentions), std::string::npos) << status;
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(StartupTest, TheMainWindowIsMaximisedWithTheFiveToolWindowsShown) {
    MivaroApplication& mivaro = Start();
    MainWindow& window = mivaro.mainWindow();
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    ToolWindows* windows = window.toolWindows();
    ASSERT_NE(windows, nullptr);
    QStringList captions;
    for (ToolWindow* tool : windows->modalOrder()) {
        captions << tool->windowTitle();
        EXPECT_TRUE(tool->isVisible());
        // Each tool window is a Qt::Tool window owned by the main window, and is shown in the
        // order modalOrder gives.
        EXPECT_TRUE(tool->windowFlags() & Qt::Tool);
        EXPECT_EQ(tool->parentWidget(), &window);
    }
    EXPECT_EQ(captions, QStringList({"工具", "颜色选择", "常规选项", "设计", "绘图记录"}));
    const ViewActions& view = window.viewActions();
    for (QAction* item :
         {view.tools, view.colourSelection, view.generalOptions, view.design, view.drawingRecord})
        EXPECT_TRUE(item->isChecked()) << item->text().toStdString();
}

TEST_F(StartupTest, QtsOwnButtonsSpeakChinese) {
    Start();
    // Qt's own "&Yes" translates to something other than its source text only if a Chinese Qt
    // translation was installed at start.
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

} // namespace
} // namespace mivaro::testing
