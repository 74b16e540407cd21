/*
 * Tests where the program finds its data. DataFoldersFor looks at the executables' folder and
 * gives a user data folder only for the package layout, a bin folder beside share/mivaro holding
 * lib. DataFileOf pairs a shipped file with its user copy, and readPath picks the copy once it
 * exists. PackagedDataTest builds such a packaged run directory and snapshots it, so each test can
 * show that starting, New, saving a template and using the function library read or write the
 * user's folder while the shipped bytes stay unchanged. The last test shows the build folder
 * saving its normal template in place.
 */
#include "ShellFixture.h"
#include "library/PictureLibraryFile.h"
#include "library/SqliteFunctionLibrary.h"
#include "shell/RunDirectoryLayout.h"

#include <map>

namespace mivaro::testing {
namespace {

namespace fs = std::filesystem;

TEST(DataFoldersFor, TheSystemLayoutIsRecognisedOnlyBesideItsSharedFolder) {
    struct Case {
        const char* reason;
        std::vector<std::string> folders; // made under the temporary folder
        std::string executables;
        // An empty string means the expected run directory is the executables' folder itself.
        std::string runDirectory; // "" for the executables' folder
        bool userCopies;
    };
    for (const Case& c : {
             // Only the "package" case finds user copies: executables in usr/bin and a
             // usr/share/mivaro/lib folder. A lib folder beside the executables keeps them as the
             // run directory even when the shared folder also exists. A folder not named bin is
             // not read as the package layout.
             Case{"build folder", {"build/bin/lib"}, "build/bin", "", false},
             Case{"self-contained installation", {"opt/mivaro/lib"}, "opt/mivaro", "", false},
             Case{"package",
                  {"usr/bin", "usr/share/mivaro/lib"},
                  "usr/bin",
                  "usr/share/mivaro",
                  true},
             Case{"bin without the shared folder", {"usr/bin"}, "usr/bin", "", false},
             Case{"a run directory wins over a shared folder",
                  {"usr/bin/lib", "usr/share/mivaro/lib"},
                  "usr/bin",
                  "",
                  false},
             Case{"shared folder beside a folder not called bin",
                  {"usr/tools", "usr/share/mivaro/lib"},
                  "usr/tools",
                  "",
                  false},
         }) {
        SCOPED_TRACE(c.reason);
        // A fresh temporary folder for each case, so no case sees folders made by another.
        TemporaryFolder folder;
        for (const std::string& made : c.folders)
            fs::create_directories(folder.path() / made);
        // The user folder is only a path here; no case creates it, and it is returned as given.
        const std::string user = folder.file("home/data");
        const DataFolders found = DataFoldersFor(folder.file(c.executables), user);
        EXPECT_EQ(found.runDirectory,
                  folder.file(c.runDirectory.empty() ? c.executables : c.runDirectory));
        EXPECT_EQ(found.userDirectory, c.userCopies ? user : "");
    }
}

TEST(DataFileOf, TheUsersCopyIsReadOnceItExists) {
    TemporaryFolder folder;
    fs::create_directories(folder.path() / "share/lib");
    fs::create_directories(folder.path() / "user/lib");
    const std::string shipped = folder.file("share/lib/imgbase.dat");
    const std::string copy = folder.file("user/lib/imgbase.dat");
    std::ofstream(shipped) << "shipped";

    // With an empty user folder there is no user copy, and the shipped file is always the one
    // read.
    const DataFile inPlace = DataFileOf({folder.file("share"), ""}, PictureLibraryInRunDirectory);
    EXPECT_EQ(inPlace.shipped, shipped);
    EXPECT_EQ(inPlace.userCopy, "");
    EXPECT_EQ(inPlace.readPath(), shipped);

    // The user copy sits at the same relative place under the user folder as the shipped file does
    // under the run directory: share/lib/imgbase.dat pairs with user/lib/imgbase.dat.
    const DataFile withCopy =
        DataFileOf({folder.file("share"), folder.file("user")}, PictureLibraryInRunDirectory);
    EXPECT_EQ(withCopy.userCopy, copy);
    // readPath checks for the copy at each call, not at construction: the same object reads the
    // copy once it is written.
    EXPECT_EQ(withCopy.readPath(), shipped) << "no copy yet";
    std::ofstream(copy) << "copy";
    EXPECT_EQ(withCopy.readPath(), copy);
}

// Every file under `root` with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // Keys are paths relative to the root and values are the raw bytes. Two snapshots are
    // therefore equal only if no shipped file was added, removed or changed.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[fs::relative(entry.path(), root).string()] = bytes.str();
        }
    return files;
}

// The run directory as a package installs it: read-only data with a normal template and a
// picture library; the user's copies go to a data folder that does not exist yet.
class PackagedDataTest : public ShellTest {
protected:
    // The user data folder is named but not created. The template and picture library are written
    // before the snapshot, so any later write to the shipped data shows up as a difference.
    PackagedDataTest() {
        userDataDirectory = folder.file("home/.local/share/Mivaro/Mivaro");
        WriteDocumentFile(NormalTemplate(), Sample("发行"), DocumentKind::Template);
        EXPECT_TRUE(SavePictureLibrary(PictureLibraryPath(RunDirectory()), {{"sun", "/p/sun.png"}},
                                       files, codec));
        shipped = Snapshot(ShippedData());
    }
    // The function library's folder is the working directory, which the fixture puts here too.
    std::string ShippedData() const { return folder.file("run/lib"); }
    // Joins with "/", so `relative` must not start with one.
    std::string UserCopy(const char* relative) const { return userDataDirectory + "/" + relative; }

    PosixFileStore files;
    std::map<std::string, std::string> shipped;
};

TEST_F(PackagedDataTest, WithoutUserCopiesTheShippedFilesAreRead) {
    Start();
    EXPECT_EQ(app->document(), Sample("发行"));
    EXPECT_EQ(app->state().pictureLibrary, (PictureLibrary{{"sun", "/p/sun.png"}}));
    EXPECT_EQ(Snapshot(ShippedData()), shipped);
    // Reading alone creates no user folder.
    EXPECT_FALSE(fs::exists(userDataDirectory)) << "nothing is copied before a change";
}

TEST_F(PackagedDataTest, TheUsersCopiesAreReadInsteadOfTheShippedFiles) {
    // The user's copies are made before Start, so the very first read already finds them.
    fs::create_directories(UserCopy("lib"));
    WriteDocumentFile(UserCopy(NormalTemplateInRunDirectory), Sample("用户"),
                      DocumentKind::Template);
    ASSERT_TRUE(SavePictureLibrary(UserCopy(PictureLibraryInRunDirectory),
                                   {{"moon", "/p/moon.png"}}, files, codec));
    Start();
    EXPECT_EQ(app->document(), Sample("用户"));
    EXPECT_EQ(app->state().pictureLibrary, (PictureLibrary{{"moon", "/p/moon.png"}}));

    app->document().settings.axisLabel[0] = "改过";
    app->state().documentModified = true;
    // The modified document makes New ask about saving. The answer No lets New go on without
    // saving, and it then rereads the normal template.
    dialogs.answers = {MessageResult::No};
    app->fileCommands().New();
    EXPECT_EQ(app->document(), Sample("用户")) << "New reads the user's copy too";
}

TEST_F(PackagedDataTest, SavingOverTheShippedNormalTemplateMakesTheUsersCopy) {
    Start();
    Document changed = Sample("新的");
    app->document() = changed;
    // The save dialog answers with the shipped normal template's path, but the file appears as the
    // user's copy instead.
    dialogs.fileAnswers = {NormalTemplate()};
    app->fileCommands().SaveAsTemplate();
    // No message means the save went through without an error.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(KindOf(UserCopy(NormalTemplateInRunDirectory)), 'T');
    EXPECT_EQ(Snapshot(ShippedData()), shipped);

    app->fileCommands().New();
    EXPECT_EQ(app->document(), changed) << "the copy is read from then on";
}

// Without a user folder the path is relative and so resolves against the working directory; with
// one it is absolute under that folder.
TEST(FunctionLibraryPathOf, TheWorkingFolderUnlessThePackageLayoutGivesAUserFolder) {
    EXPECT_EQ(FunctionLibraryPathOf({"/opt/mivaro", ""}), "dat/fundb.edb");
    EXPECT_EQ(FunctionLibraryPathOf({"/usr/share/mivaro", "/home/u/.local/share/Mivaro/Mivaro"}),
              "/home/u/.local/share/Mivaro/Mivaro/dat/fundb.edb");
}

// Started from two folders, the packaged program makes no folder in either and keeps one library.
TEST_F(PackagedDataTest, TheFunctionLibraryIsTheUsersWhereverTheProgramStarts) {
    // The working directory is saved so it can be restored after each start, before the next
    // folder or the later Start depends on it.
    const fs::path before = fs::current_path();
    for (const char* working : {"home", "home/work"}) {
        fs::create_directories(folder.path() / working);
        fs::current_path(folder.path() / working);
        app = std::make_unique<MivaroApplication>(StartupOptions{
            {}, RunDirectory(), "/opt/mivaro/mivaro", &dialogs, "", userDataDirectory});
        // Adds one function named after the working folder, so each of the two starts leaves its
        // own entry.
        EXPECT_TRUE(app->functionLibrary().add({working, 1, "x", "", ""}));
        // The application is closed before the working directory is restored.
        app.reset();
        fs::current_path(before);
    }
    // Neither working folder got a dat folder, so the library was never opened relative to it.
    EXPECT_FALSE(fs::exists(folder.path() / "home/dat"));
    EXPECT_FALSE(fs::exists(folder.path() / "home/work/dat"));
    Start();
    // The fixture's own Start opens a library holding one entry, not the user's library with the
    // two functions added above.
    EXPECT_EQ(app->functionLibrary().count(), 1);
    app.reset();
    const SqliteFunctionLibrary::OpenResult mine =
        SqliteFunctionLibrary::Open(UserCopy("dat/fundb.edb"));
    ASSERT_TRUE(mine.library);
    // Opening the user's file directly: 1 sample + 2 added = 3.
    EXPECT_EQ(mine.library->count(), 3) << "the sample and one function from each start";
}

// In the fixture's default layout there is no user folder, so SaveAsTemplate overwrites the normal
// template itself and New reads the new content.
TEST_F(ShellTest, InTheBuildFolderTheNormalTemplateIsSavedInPlace) {
    WriteDocumentFile(NormalTemplate(), Sample("旧"), DocumentKind::Template);
    Start();
    app->document() = Sample("新");
    dialogs.fileAnswers = {NormalTemplate()};
    app->fileCommands().SaveAsTemplate();
    app->fileCommands().New();
    EXPECT_EQ(app->document(), Sample("新"));
}

} // namespace
} // namespace mivaro::testing
