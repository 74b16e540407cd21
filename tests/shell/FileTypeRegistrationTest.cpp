/*
 * Tests the desktop file-type registration: the MIME package XML, the desktop entry's Exec quoting
 * and line escaping, and RegisterFileTypes writing under a data home only the files whose content
 * changed. It also tests SystemKnowsFileTypes reading mime/types from each folder given.
 * RegisterFileTypes' output is compared with MimePackageXml and DesktopEntry, so those builders
 * fix the text written to disk. Checks that need update-mime-database run only when it is found on
 * the path.
 */
#include "shell/FileTypeRegistration.h"

#include "support/TemporaryFolder.h"

#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace mivaro {
namespace {

// Reads a whole file as bytes. A file that cannot be opened yields an empty string.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each type needs a default comment and a zh_CN comment, a string match at offset 0 and a glob, so
// files are recognised by name or by content.
TEST(FileTypeRegistrationTest, ThePackageRecognisesBothTypesByNameAndMagic) {
    const std::string xml = MimePackageXml();
    for (const char* part :
         {"<mime-type type=\"application/x-mivaro-document\">",
          "<comment>Mivaro document</comment>", "<comment xml:lang=\"zh_CN\">Mivaro文档</comment>",
          "<match type=\"string\" offset=\"0\" value=\"MVRD\"/>", "<glob pattern=\"*.mvr\"/>",
          "<mime-type type=\"application/x-mivaro-template\">",
          "<comment>Mivaro template</comment>",
          "<comment xml:lang=\"zh_CN\">Mivaro模板文档</comment>",
          "<match type=\"string\" offset=\"0\" value=\"MVRT\"/>", "<glob pattern=\"*.mvt\"/>"})
        EXPECT_NE(xml.find(part), std::string::npos) << part;
}

// The path is put in double quotes. A backslash goes before each ", $ and `, and then that
// backslash and any backslash in the path are doubled. A percent sign becomes %% so it is not read
// like %f. For example, /a"b$c`d/mivaro becomes Exec="/a\\"b\\$c\\`d/mivaro" %f.
TEST(FileTypeRegistrationTest, TheDesktopEntryQuotesTheExecutable) {
    struct Case {
        const char* reason;
        std::string path;
        std::string exec;
    };
    for (const Case& c : {
             Case{"plain path", "/opt/mivaro/mivaro", R"(Exec="/opt/mivaro/mivaro" %f)"},
             Case{"blank in the path", "/opt/my apps/mivaro", R"(Exec="/opt/my apps/mivaro" %f)"},
             Case{"characters quoting reserves", "/a\"b$c`d/mivaro",
                  R"(Exec="/a\\"b\\$c\\`d/mivaro" %f)"},
             Case{"backslash escaped twice", "/a\\b/mivaro", R"(Exec="/a\\\\b/mivaro" %f)"},
             Case{"percent doubled", "/100%/mivaro", R"(Exec="/100%%/mivaro" %f)"},
         }) {
        SCOPED_TRACE(c.reason);
        const std::string entry = DesktopEntry(c.path, "/opt/mivaro/mivaro.png");
        // The surrounding line feeds make each check match a whole line.
        EXPECT_NE(entry.find("\n" + c.exec + "\n"), std::string::npos) << entry;
        EXPECT_NE(entry.find("\nMimeType=application/x-mivaro-document;application/"
                             "x-mivaro-template;\n"),
                  std::string::npos);
        EXPECT_NE(entry.find("\nIcon=/opt/mivaro/mivaro.png\n"), std::string::npos);
    }
}

// Line feed, carriage return and tab in a folder name become backslash escapes, and a backslash is
// doubled. A path therefore cannot start a new key, and the entry keeps exactly these ten lines in
// this order.
TEST(FileTypeRegistrationTest, ARunFolderNameCannotAddLinesToTheDesktopEntry) {
    struct Case {
        const char* reason;
        std::string folder;
        std::string escaped;
    };
    for (const Case& c : {
             Case{"line feed", "/tmp/a\nExec=/bin/evil", R"(/tmp/a\nExec=/bin/evil)"},
             Case{"carriage return", "/tmp/a\rX=1", R"(/tmp/a\rX=1)"},
             Case{"tab", "/tmp/a\tb", R"(/tmp/a\tb)"},
             Case{"backslash", "/tmp/a\\n", R"(/tmp/a\\n)"},
         }) {
        SCOPED_TRACE(c.reason);
        const std::string entry = DesktopEntry(c.folder + "/mivaro", c.folder + "/mivaro.png");
        std::istringstream lines(entry);
        std::vector<std::string> keys;
        // The key is the text before the first '='. The header line has no '=', so the whole line
        // is kept.
        for (std::string line; std::getline(lines, line);)
            keys.push_back(line.substr(0, line.find('=')));
        EXPECT_EQ(keys, (std::vector<std::string>{"[Desktop Entry]", "Type", "Name", "Comment",
                                                  "Comment[zh_CN]", "Exec", "Icon", "Terminal",
                                                  "Categories", "MimeType"}))
            << entry;
        EXPECT_EQ(entry.find_first_of("\r\t"), std::string::npos) << entry;
        EXPECT_NE(entry.find("\nIcon=" + c.escaped + "/mivaro.png\n"), std::string::npos) << entry;
    }
}

// The first run writes four files and, where the tool exists, updates the MIME database. A repeat
// run writes nothing and skips the update. A new executable path rewrites only the desktop entry.
TEST(FileTypeRegistrationTest, FilesAreWrittenOnlyWhenTheirContentChanged) {
    testing::TemporaryFolder folder;
    const std::filesystem::path home = folder.path() / "data";
    std::filesystem::create_directories(folder.path() / "run");
    // The icon is read from the run folder and copied into the icon theme folder under the data
    // home.
    std::ofstream(folder.path() / "run" / "mivaro.png", std::ios::binary) << "icon";

    const RegistrationResult first =
        RegisterFileTypes(home.string(), "/opt/mivaro/mivaro", folder.file("run"));
    EXPECT_EQ(first.filesWritten, 4);
    EXPECT_EQ(Read(home / "mime/packages/mivaro.xml"), MimePackageXml());
    EXPECT_EQ(Read(home / "applications/mivaro.desktop"),
              DesktopEntry("/opt/mivaro/mivaro", folder.file("run/mivaro.png")));
    EXPECT_EQ(Read(home / "icons/hicolor/128x128/mimetypes/application-x-mivaro-template.png"),
              "icon");
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        EXPECT_TRUE(first.databaseUpdated);
        EXPECT_TRUE(std::filesystem::exists(home / "mime/application/x-mivaro-document.xml"));
    }

    const RegistrationResult again =
        RegisterFileTypes(home.string(), "/opt/mivaro/mivaro", folder.file("run"));
    EXPECT_EQ(again.filesWritten, 0);
    EXPECT_FALSE(again.databaseUpdated);

    const RegistrationResult moved =
        RegisterFileTypes(home.string(), "/usr/local/mivaro/mivaro", folder.file("run"));
    EXPECT_EQ(moved.filesWritten, 1) << "only the desktop entry names the executable";
    EXPECT_FALSE(moved.databaseUpdated);
}

// Each entry becomes a numbered folder holding a mime folder and, unless it is nullptr, a
// mime/types file. The types count as known only when one folder lists both exact names; a longer
// name such as one ending in -old does not match.
TEST(FileTypeRegistrationTest, TheSystemKnowsTheTypesOnlyWhenADatabaseListsBoth) {
    struct Case {
        const char* reason;
        std::vector<const char*> typesFiles; // one folder each; nullptr: no database there
        bool known;
    };
    for (const Case& c : {
             Case{"no folders", {}, false},
             Case{"a folder without a database", {nullptr}, false},
             Case{"only the document type", {"text/plain\napplication/x-mivaro-document\n"}, false},
             Case{"a longer name is not the type",
                  {"application/x-mivaro-document-old\napplication/x-mivaro-template\n"},
                  false},
             Case{"both among others",
                  {"text/plain\napplication/x-mivaro-template\napplication/x-mivaro-document\n"},
                  true},
             Case{"both in a later folder",
                  {nullptr, "text/plain\n",
                   "application/x-mivaro-document\napplication/x-mivaro-template\n"},
                  true},
         }) {
        SCOPED_TRACE(c.reason);
        testing::TemporaryFolder folder;
        std::vector<std::string> directories;
        for (const char* types : c.typesFiles) {
            const std::filesystem::path directory =
                folder.path() / std::to_string(directories.size());
            std::filesystem::create_directories(directory / "mime");
            if (types)
                std::ofstream(directory / "mime/types") << types;
            directories.push_back(directory.string());
        }
        EXPECT_EQ(SystemKnowsFileTypes(directories), c.known);
    }
}

// The package installs its own MIME file, with an icon, for the same types and descriptions.
TEST(FileTypeRegistrationTest, ThePackagesMimeFileDescribesTheSameTypes) {
    // Every line of the built XML must appear as a whole line in the packaged file. The packaged
    // file may add lines, such as an icon, but may not change these.
    const std::string packaged = Read(MIVARO_SOURCE_DIR "/packaging/io.github.mivaro.Mivaro.xml");
    std::istringstream lines(MimePackageXml());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(packaged.find(line + "\n"), std::string::npos) << line;
    }

    if (QStandardPaths::findExecutable("update-mime-database").isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "mime/packages");
    std::filesystem::copy_file(MIVARO_SOURCE_DIR "/packaging/io.github.mivaro.Mivaro.xml",
                               folder.path() / "mime/packages/io.github.mivaro.Mivaro.xml");
    // The copied package is compiled in a temporary data folder, and SystemKnowsFileTypes must
    // then find both types there.
    ASSERT_EQ(std::system(("update-mime-database " + folder.file("mime")).c_str()), 0);
    EXPECT_TRUE(SystemKnowsFileTypes({folder.path().string()}));
}

} // namespace
} // namespace mivaro
