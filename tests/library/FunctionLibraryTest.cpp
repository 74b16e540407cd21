#include "library/FunctionLibraryStartup.h"
#include "library/SqliteFunctionLibrary.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sstream>

namespace mivaro {
namespace {

using testing::TemporaryFolder;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<LibraryFunction> ReadAll(const FunctionLibrary& library) {
    std::vector<LibraryFunction> functions;
    for (int n = 1; n <= library.count(); ++n)
        functions.push_back(
            library.read(n).value_or(LibraryFunction{"<unreadable>", 0, "", "", ""}));
    return functions;
}

TEST(SqliteFunctionLibrary, RecordsKeepTheirStoredOrderThroughChanges) {
    TemporaryFolder folder;
    const std::string path = folder.file("fundb.edb");
    {
        auto library = SqliteFunctionLibrary::Create(path);
        ASSERT_TRUE(library);
        EXPECT_EQ(ReadAll(*library), std::vector{SampleFunction()});
        ASSERT_TRUE(library->add({"b", 1, "x^2", "[-1,1]", ""}));
        ASSERT_TRUE(library->add({"c", 2, "a1x2", "-", "1,2"}));
        ASSERT_TRUE(library->add({"d", 1, "sin(x)", "", ""}));
        ASSERT_TRUE(library->remove(2));
        ASSERT_TRUE(library->update(2, {"c2", 1, "x", "(0,1)", ""}));
        ASSERT_TRUE(library->add({"e", 1, "", "", ""}));
        EXPECT_EQ(library->names(), (std::vector<std::string>{"正比例函数", "c2", "d", "e"}));
    }
    // Everything was in the file: a second opening reads it back.
    SqliteFunctionLibrary::OpenResult opened = SqliteFunctionLibrary::Open(path);
    ASSERT_EQ(opened.status, LibraryFileStatus::Opened);
    const std::vector<LibraryFunction> expected = {SampleFunction(),
                                                   {"c2", 1, "x", "(0,1)", ""},
                                                   {"d", 1, "sin(x)", "", ""},
                                                   {"e", 1, "", "", ""}};
    EXPECT_EQ(ReadAll(*opened.library), expected);
    EXPECT_EQ(opened.library->count(), 4);
}

TEST(SqliteFunctionLibrary, RecordsOutsideTheTableAreRefused) {
    auto library = SqliteFunctionLibrary::CreateInMemory();
    ASSERT_TRUE(library);
    for (int number : {0, -1, 2}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(library->read(number));
        EXPECT_FALSE(library->update(number, {"x", 1, "", "", ""}));
        EXPECT_FALSE(library->remove(number));
    }
    EXPECT_EQ(ReadAll(*library), std::vector{SampleFunction()}) << "unchanged";
}

TEST(SqliteFunctionLibrary, TextsAreStoredExactlyAsGiven) {
    TemporaryFolder folder;
    const std::string path = folder.file("fundb.edb");
    const std::vector<LibraryFunction> texts = {
        {"it's", 1, "x'); DROP TABLE functions; --", "[0;1]", "\"a\";'b'"},
        {"分号;引号'", 2, "a1x2;a2x1", "--", "1,\n2"},
        {"", 1, "%_?1 :name @p $q", "'", std::string("nul\0inside", 10)},
    };
    {
        auto library = SqliteFunctionLibrary::Create(path);
        ASSERT_TRUE(library);
        for (const LibraryFunction& function : texts)
            ASSERT_TRUE(library->add(function));
        ASSERT_TRUE(library->update(2, texts[1]));
    }
    auto reopened = SqliteFunctionLibrary::Open(path).library;
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->count(), 4);
    EXPECT_EQ(*reopened->read(2), texts[1]);
    EXPECT_EQ(*reopened->read(3), texts[1]);
    EXPECT_EQ(*reopened->read(4), texts[2]);
}

TEST(SqliteFunctionLibrary, OpeningTellsWhatItFound) {
    TemporaryFolder folder;
    auto foreignDatabase = [&](const std::string& path) {
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        sqlite3_exec(database, "CREATE TABLE other (a TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(database);
    };
    auto oneColumnMissing = [&](const std::string& path) {
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        sqlite3_exec(database,
                     R"(CREATE TABLE functions (id INTEGER PRIMARY KEY, "函数名称" TEXT))", nullptr,
                     nullptr, nullptr);
        sqlite3_close(database);
    };
    struct Case {
        const char* reason;
        std::function<void(const std::string&)> make;
        LibraryFileStatus status;
    };
    const Case cases[] = {
        {"a library", [](const std::string& p) { SqliteFunctionLibrary::Create(p); },
         LibraryFileStatus::Opened},
        {"no file", [](const std::string&) {}, LibraryFileStatus::Missing},
        {"text", [](const std::string& p) { WriteBytes(p, std::string(3000, 'x')); },
         LibraryFileStatus::Damaged},
        {"empty file", [](const std::string& p) { WriteBytes(p, ""); }, LibraryFileStatus::Damaged},
        {"another program's database", foreignDatabase, LibraryFileStatus::Damaged},
        {"a column missing", oneColumnMissing, LibraryFileStatus::Damaged},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         LibraryFileStatus::Unusable},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string path = folder.file("case" + std::to_string(index++) + ".edb");
        c.make(path);
        SqliteFunctionLibrary::OpenResult opened = SqliteFunctionLibrary::Open(path);
        EXPECT_EQ(opened.status, c.status) << c.reason;
        EXPECT_EQ(opened.library != nullptr, c.status == LibraryFileStatus::Opened) << c.reason;
    }
}

TEST(SqliteFunctionLibrary, CreateNeverTouchesAnExistingFile) {
    TemporaryFolder folder;
    const std::string path = folder.file("fundb.edb");
    WriteBytes(path, "keep me");
    EXPECT_FALSE(SqliteFunctionLibrary::Create(path));
    EXPECT_EQ(ReadBytes(path), "keep me");
}

class FunctionLibraryStartupTest : public ::testing::Test {
protected:
    std::string Primary() const { return folder.file("work/dat/fundb.edb"); }
    std::string Fallback() const { return folder.file("home/data/fundb.edb"); }
    StartedFunctionLibrary StartNow() { return StartFunctionLibrary(Primary(), Fallback()); }

    TemporaryFolder folder;
};

TEST_F(FunctionLibraryStartupTest, AFirstStartCreatesTheFileWithTheSample) {
    StartedFunctionLibrary started = StartNow();
    ASSERT_TRUE(started.library);
    EXPECT_EQ(started.path, Primary());
    EXPECT_EQ(started.note, "");
    EXPECT_EQ(started.library->names(), std::vector<std::string>{"正比例函数"});
    EXPECT_EQ(*started.library->read(1), (LibraryFunction{"正比例函数", 2, "a3xE", "-", ""}));
    EXPECT_TRUE(std::filesystem::is_regular_file(Primary()));
}

TEST_F(FunctionLibraryStartupTest, AnExistingLibraryIsOpenedAsItIs) {
    StartNow().library->add({"mine", 1, "x", "", ""});
    StartedFunctionLibrary again = StartNow();
    EXPECT_EQ(again.library->names(), (std::vector<std::string>{"正比例函数", "mine"}));
    EXPECT_EQ(again.note, "");
}

TEST_F(FunctionLibraryStartupTest, ADamagedFileIsKeptAsideAndANewOneMade) {
    std::filesystem::create_directories(folder.file("work/dat"));
    const std::string damaged(4096, '\x5A');
    WriteBytes(Primary(), damaged);
    WriteBytes(Primary() + "-journal", "stale journal");
    WriteBytes(Primary() + ".damaged", "an older damaged file");

    StartedFunctionLibrary started = StartNow();
    EXPECT_EQ(started.path, Primary());
    EXPECT_EQ(started.library->names(), std::vector<std::string>{"正比例函数"});
    const std::string aside = Primary() + ".damaged2";
    EXPECT_EQ(ReadBytes(aside), damaged);
    EXPECT_FALSE(std::filesystem::exists(Primary() + "-journal")) << "not rolled into the new file";
    EXPECT_EQ(ReadBytes(Primary() + ".damaged"), "an older damaged file");
    EXPECT_NE(started.note.find(aside), std::string::npos) << started.note;
    EXPECT_EQ(SqliteFunctionLibrary::Open(Primary()).status, LibraryFileStatus::Opened);
}

TEST_F(FunctionLibraryStartupTest, AWorkingFolderWhereNothingCanBeMadeFallsBack) {
    // A file where the folder "work" should be: nothing can be created below it, even as root.
    WriteBytes(folder.file("work"), "");
    StartedFunctionLibrary started = StartNow();
    EXPECT_EQ(started.path, Fallback());
    EXPECT_EQ(started.library->names(), std::vector<std::string>{"正比例函数"});
    EXPECT_NE(started.note.find(Fallback()), std::string::npos) << started.note;
    EXPECT_NE(started.note.find(Primary()), std::string::npos) << started.note;

    started.library->add({"kept", 1, "", "", ""});
    EXPECT_EQ(StartNow().library->count(), 2) << "the fallback file is used again next time";
}

TEST_F(FunctionLibraryStartupTest, WithNoUsableFolderTheLibraryLivesInMemory) {
    WriteBytes(folder.file("work"), "");
    WriteBytes(folder.file("home"), "");
    StartedFunctionLibrary started = StartNow();
    ASSERT_TRUE(started.library);
    EXPECT_EQ(started.path, "");
    EXPECT_FALSE(started.note.empty());
    EXPECT_TRUE(started.library->add({"still works", 1, "", "", ""}));
    EXPECT_EQ(started.library->count(), 2);
}

} // namespace
} // namespace mivaro
