/*
 * Tests SqliteFunctionLibrary on real files and in memory, then how StartFunctionLibrary picks its
 * file at program start. The storage tests check that records keep insertion order, that they are
 * addressed by id even when a second connection changes the same file, and that texts come back
 * byte for byte. Open must sort every file it meets into Opened, Missing, Damaged or Unusable
 * without hanging, and it returns a library only for Opened. The start-up tests use a primary path
 * under work/dat and a fallback under home/data. They block a folder by putting a plain file where
 * it should be, and run permission cases through RunUnprivileged.
 */
#include "library/FunctionLibraryStartup.h"
#include "library/SqliteFunctionLibrary.h"
#include "support/TemporaryFolder.h"
#include "support/Unprivileged.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <sqlite3.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace mivaro {
namespace {

using testing::TemporaryFolder;

// Reads the whole file as raw bytes, so NULs and non-text content compare exactly.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream creates or truncates the file and is closed at the end of the
    // statement, so the bytes are on disk before the next line runs.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A record that is listed but cannot be read becomes a placeholder, so a comparison reports a
// mismatch instead of the test dereferencing an empty optional.
std::vector<LibraryFunction> ReadAll(const FunctionLibrary& library) {
    std::vector<LibraryFunction> functions;
    for (const LibraryListing& listing : library.list())
        functions.push_back(
            library.read(listing.id).value_or(LibraryFunction{"<unreadable>", 0, "", "", ""}));
    return functions;
}

TEST(SqliteFunctionLibrary, RecordsKeepTheirStoredOrderThroughChanges) {
    TemporaryFolder folder;
    const std::string path = folder.file("fundb.edb");
    {
        // The inner scope destroys this library before the file is opened again below.
        auto library = SqliteFunctionLibrary::Create(path);
        ASSERT_TRUE(library);
        // A newly created file already holds the sample record.
        EXPECT_EQ(ReadAll(*library), std::vector{SampleFunction()});
        const std::optional<FunctionId> b = library->add({"b", 1, "x^2", "[-1,1]", ""});
        const std::optional<FunctionId> c = library->add({"c", 2, "a1x2", "-", "1,2"});
        ASSERT_TRUE(b && c);
        ASSERT_TRUE(library->add({"d", 1, "sin(x)", "", ""}));
        // After these steps the order is sample, c (renamed c2 in place, same id), d, e; removing
        // b closes the gap rather than leaving an empty slot.
        ASSERT_EQ(library->remove(*b), LibraryChange::Done);
        ASSERT_EQ(library->update(*c, {"c2", 1, "x", "(0,1)", ""}), LibraryChange::Done);
        ASSERT_TRUE(library->add({"e", 1, "", "", ""}));
        EXPECT_EQ(library->names(), (std::vector<std::string>{"正比例函数", "c2", "d", "e"}));
        EXPECT_EQ(library->list()[1], (LibraryListing{*c, "c2"}));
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
    // A new in-memory library holds only the sample at id 1, so 0, -1 and 2 name no record: read
    // gives nothing and changes report Gone, not Failed.
    for (FunctionId id : {0, -1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(library->read(id));
        EXPECT_EQ(library->update(id, {"x", 1, "", "", ""}), LibraryChange::Gone);
        EXPECT_EQ(library->remove(id), LibraryChange::Gone);
    }
    EXPECT_EQ(ReadAll(*library), std::vector{SampleFunction()}) << "unchanged";
}

TEST(SqliteFunctionLibrary, TextsAreStoredExactlyAsGiven) {
    TemporaryFolder folder;
    const std::string path = folder.file("fundb.edb");
    // Quotes, semicolons, comment markers, SQL-looking text, parameter-marker characters, a
    // newline and an embedded NUL (kept by the length-10 constructor) must all come back
    // unchanged.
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
        // The three adds get ids 2, 3 and 4 after the sample; updating id 2 with texts[1] makes
        // ids 2 and 3 equal, which the reads below check.
        ASSERT_EQ(library->update(2, texts[1]), LibraryChange::Done);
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
    // A valid SQLite file with no functions table in it.
    auto foreignDatabase = [&](const std::string& path) {
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        sqlite3_exec(database, "CREATE TABLE other (a TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(database);
    };
    // A functions table with only id and the name column, lacking the other four.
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
    // Each case makes its own file: no file is Missing, any file without the full table is
    // Damaged, and a folder at the path is Unusable.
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
        // A library object comes back only for Opened.
        EXPECT_EQ(opened.library != nullptr, c.status == LibraryFileStatus::Opened) << c.reason;
    }
}

// Runs SQL on a file as another program would, without the library's checks.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    char* error = nullptr;
    // A failure is recorded but the case goes on, so Open's answer is still checked; sqlite3_free
    // accepts a null error.
    if (sqlite3_exec(database, sql, nullptr, nullptr, &error) != SQLITE_OK)
        ADD_FAILURE() << error;
    sqlite3_free(error);
    sqlite3_close(database);
}

// The table layout the library accepts, made here with plain SQL and holding two records, a and b;
// an Opened case therefore expects " a b" after the status.
constexpr const char* OurTable = R"(CREATE TABLE functions (id INTEGER PRIMARY KEY,
    "函数名称" TEXT, "公式格式" INTEGER, "表达式" TEXT, "定义域" TEXT, "常量" TEXT);
    INSERT INTO functions ("函数名称", "公式格式", "表达式", "定义域", "常量")
        VALUES ('a', 1, 'x', '', ''), ('b', 1, 'x', '', '');)";

// Readable names let statuses take part in the string comparison that OpenedAs feeds; "?" covers
// values outside the enum.
const char* StatusName(LibraryFileStatus status) {
    switch (status) {
    case LibraryFileStatus::Opened:
        return "opened";
    case LibraryFileStatus::Missing:
        return "missing";
    case LibraryFileStatus::Damaged:
        return "damaged";
    case LibraryFileStatus::Unusable:
        return "unusable";
    }
    return "?";
}

// What opening the file at `path` finds: its status and, when opened, the names it holds.
std::string OpenedAs(const std::string& path) {
    // Returns one string so the whole result can come back from RunUnprivileged.
    SqliteFunctionLibrary::OpenResult opened = SqliteFunctionLibrary::Open(path);
    std::string found = StatusName(opened.status);
    if (opened.library)
        for (const std::string& name : opened.library->names())
            found += " " + name;
    return found;
}

// Every file gives its status at once: nothing in a file from the working folder may hang or
// fool the start-up check, and nothing but our own plain table is taken as a library.
TEST(SqliteFunctionLibrary, NoFileCanHangOrFoolTheCheck) {
    TemporaryFolder folder;
    struct Case {
        const char* reason;
        std::function<void(const std::string&)> make;
        LibraryFileStatus status;
        // Root ignores permission bits (see below), so these cases open the file through
        // RunUnprivileged.
        bool permissionsMatter = false; // opened as an unprivileged user
    };
    const Case cases[] = {
        {"our own table, made by another program",
         [](const std::string& p) { RunSql(p, OurTable); }, LibraryFileStatus::Opened},
        {"a view without end",
         [](const std::string& p) {
             // A view named functions whose recursive query never ends; Open must answer Damaged
             // instead of reading it.
             RunSql(p, R"(CREATE VIEW functions (id, "函数名称", "公式格式", "表达式", "定义域",
                 "常量") AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)
                 SELECT i, 'f', 1, 'x', '', '' FROM n)");
         },
         LibraryFileStatus::Damaged},
        {"a trigger on the table",
         [](const std::string& p) {
             // Our own table plus a trigger that rewrites rows on update: the trigger alone makes
             // an otherwise correct file Damaged.
             RunSql(p, (std::string(OurTable) + R"(CREATE TRIGGER t AFTER UPDATE ON functions
                 BEGIN UPDATE functions SET "表达式" = "表达式" || 'x'; END;)")
                           .c_str());
         },
         LibraryFileStatus::Damaged},
        {"a trigger on another table",
         [](const std::string& p) {
             // A trigger on another table that would empty functions also makes the file Damaged.
             RunSql(p, (std::string(OurTable) + R"(CREATE TABLE other (a);
                 CREATE TRIGGER t AFTER INSERT ON other BEGIN DELETE FROM functions; END;)")
                           .c_str());
         },
         LibraryFileStatus::Damaged},
        {"no id column",
         [](const std::string& p) {
             // Without an id column, records have no id to be addressed by.
             RunSql(p, R"(CREATE TABLE functions ("函数名称" TEXT, "公式格式" INTEGER,
                 "表达式" TEXT, "定义域" TEXT, "常量" TEXT);
                 INSERT INTO functions VALUES ('a', 1, 'x', '', ''), ('b', 1, 'x', '', ''))");
         },
         LibraryFileStatus::Damaged},
        {"id that is not the row id",
         [](const std::string& p) {
             // A TEXT primary key is not an alias of the row id, so the layout is refused.
             RunSql(p, R"(CREATE TABLE functions (id TEXT PRIMARY KEY, "函数名称" TEXT,
                 "公式格式" INTEGER, "表达式" TEXT, "定义域" TEXT, "常量" TEXT))");
         },
         LibraryFileStatus::Damaged},
        {"a field computed, not stored",
         [](const std::string& p) {
             // The last column is generated from another column rather than stored.
             RunSql(p, R"(CREATE TABLE functions (id INTEGER PRIMARY KEY, "函数名称" TEXT,
                 "公式格式" INTEGER, "表达式" TEXT, "定义域" TEXT,
                 "常量" TEXT AS ("表达式" || "表达式")))");
         },
         LibraryFileStatus::Damaged},
        {"a virtual table",
         [](const std::string& p) {
             // An fts4 virtual table with the right column names is still not a plain table.
             RunSql(p, R"(CREATE VIRTUAL TABLE functions USING fts4 (id, "函数名称",
                 "公式格式", "表达式", "定义域", "常量"))");
         },
         LibraryFileStatus::Damaged},
        {"zero length", [](const std::string& p) { WriteBytes(p, ""); },
         LibraryFileStatus::Damaged},
        {"read-only file",
         [](const std::string& p) {
             // A valid library made read-only; opened by an unprivileged user it is Unusable, not
             // Damaged.
             SqliteFunctionLibrary::Create(p);
             std::filesystem::permissions(p, std::filesystem::perms::owner_read);
         },
         LibraryFileStatus::Unusable, true},
        {"writable file in a read-only folder",
         [](const std::string& p) {
             // The loop has already made this folder, so this call changes nothing; afterwards the
             // folder allows only reading and searching while the file stays writable.
             std::filesystem::create_directory(std::filesystem::path(p).parent_path());
             SqliteFunctionLibrary::Create(p);
             std::filesystem::permissions(std::filesystem::path(p).parent_path(),
                                          std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
         },
         LibraryFileStatus::Unusable, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case gets its own folder, so one case's permission change cannot affect the next.
        const std::string path = folder.file("case" + std::to_string(index++) + "/fundb.edb");
        std::filesystem::create_directory(std::filesystem::path(path).parent_path());
        c.make(path);
        // An Opened case must list exactly the two names that OurTable inserted.
        const std::string expected = std::string(StatusName(c.status)) +
                                     (c.status == LibraryFileStatus::Opened ? " a b" : "");
        const std::string found =
            c.permissionsMatter
                ? testing::RunUnprivileged(std::filesystem::path(path).parent_path(),
                                           [&] { return OpenedAs(path); })
                : OpenedAs(path);
        EXPECT_EQ(found, expected);
        // Restores full access so the folder can be written again after the case.
        std::filesystem::permissions(std::filesystem::path(path).parent_path(),
                                     std::filesystem::perms::owner_all);
    }
}

TEST(SqliteFunctionLibrary, AFileLockedByAnotherProgramIsUnusable) {
    TemporaryFolder folder;
    const std::string path = folder.file("fundb.edb");
    ASSERT_TRUE(SqliteFunctionLibrary::Create(path));
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    // Another connection holds an exclusive transaction, so Open reports Unusable; after COMMIT
    // the same file opens normally.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(SqliteFunctionLibrary::Open(path).status, LibraryFileStatus::Unusable);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(SqliteFunctionLibrary::Open(path).status, LibraryFileStatus::Opened);
}

TEST(SqliteFunctionLibrary, AStatementPastItsTimeFailsLikeAFailedRead) {
    // A zero time limit makes the library cut long statements short; the default limit lets the
    // same work finish.
    auto hurried = SqliteFunctionLibrary::CreateInMemory(std::chrono::milliseconds(0));
    auto patient = SqliteFunctionLibrary::CreateInMemory();
    ASSERT_TRUE(hurried && patient);
    // 3000 records are added to each library; the patient one shows how many rows a complete list
    // holds.
    for (int i = 0; i < 3000; ++i) {
        hurried->add({"f" + std::to_string(i), 1, "x", "", ""});
        patient->add({"f" + std::to_string(i), 1, "x", "", ""});
    }
    // 3001 is the 3000 added records plus the sample.
    EXPECT_EQ(patient->list().size(), 3001u);
    EXPECT_TRUE(hurried->list().empty()) << "interrupted: nothing rather than a part";
}

// Records are addressed by id: what another program changed in the same file meanwhile never
// makes a change land on another record.
TEST(SqliteFunctionLibrary, TwoProgramsSharingTheFileChangeOnlyTheRecordsTheyMean) {
    TemporaryFolder folder;
    const std::string path = folder.file("fundb.edb");
    // Two library objects on one file, standing for two programs.
    auto mine = SqliteFunctionLibrary::Create(path);
    ASSERT_TRUE(mine);
    mine->add({"b", 1, "x", "", ""});
    const FunctionId c = *mine->add({"c", 1, "x", "", ""});
    mine->add({"d", 1, "x", "", ""});
    auto theirs = SqliteFunctionLibrary::Open(path).library;
    ASSERT_TRUE(theirs);
    // The ids as mine listed them, before theirs removed b.
    const std::vector<LibraryListing> shown = mine->list();

    // shown[0] is b; removing it through theirs leaves mine's earlier listing stale.
    ASSERT_EQ(theirs->remove(shown[0].id), LibraryChange::Done);
    EXPECT_EQ(mine->update(c, {"c2", 1, "x", "", ""}), LibraryChange::Done);
    EXPECT_EQ(mine->names(), (std::vector<std::string>{"b", "c2", "d"}));
    // A change to the removed id reports Gone and touches no other record.
    EXPECT_EQ(mine->update(shown[0].id, {"lost", 1, "", "", ""}), LibraryChange::Gone);
    EXPECT_EQ(mine->remove(shown[0].id), LibraryChange::Gone);
    EXPECT_FALSE(mine->read(shown[0].id));
    EXPECT_EQ(theirs->names(), (std::vector<std::string>{"b", "c2", "d"}));
}

TEST(SqliteFunctionLibrary, CreateNeverTouchesAnExistingFile) {
    TemporaryFolder folder;
    const std::string path = folder.file("fundb.edb");
    WriteBytes(path, "keep me");
    // Create refuses a path that already exists and leaves its bytes untouched.
    EXPECT_FALSE(SqliteFunctionLibrary::Create(path));
    EXPECT_EQ(ReadBytes(path), "keep me");
}

class FunctionLibraryStartupTest : public ::testing::Test {
protected:
    // Neither folder exists at first, so start-up has to make them.
    std::string Primary() const { return folder.file("work/dat/fundb.edb"); }
    std::string Fallback() const { return folder.file("home/data/fundb.edb"); }
    StartedFunctionLibrary StartNow() { return StartFunctionLibrary(Primary(), Fallback()); }

    TemporaryFolder folder;
};

TEST_F(FunctionLibraryStartupTest, AFirstStartCreatesTheFileWithTheSample) {
    StartedFunctionLibrary started = StartNow();
    ASSERT_TRUE(started.library);
    // A first start uses the primary path and leaves no note for the user.
    EXPECT_EQ(started.path, Primary());
    EXPECT_EQ(started.note, "");
    EXPECT_EQ(started.library->names(), std::vector<std::string>{"正比例函数"});
    // The sample record that a new library starts with.
    EXPECT_EQ(*started.library->read(1), (LibraryFunction{"正比例函数", 2, "a3xE", "-", ""}));
    EXPECT_TRUE(std::filesystem::is_regular_file(Primary()));
}

TEST_F(FunctionLibraryStartupTest, AnExistingLibraryIsOpenedAsItIs) {
    // The first start creates the file; the record added here must still be there on the second
    // start.
    StartNow().library->add({"mine", 1, "x", "", ""});
    StartedFunctionLibrary again = StartNow();
    EXPECT_EQ(again.library->names(), (std::vector<std::string>{"正比例函数", "mine"}));
    EXPECT_EQ(again.note, "");
}

TEST_F(FunctionLibraryStartupTest, ADamagedFileIsKeptAsideAndANewOneMade) {
    std::filesystem::create_directories(folder.file("work/dat"));
    // A file of filler bytes that is not a database.
    const std::string damaged(4096, '\x5A');
    WriteBytes(Primary(), damaged);
    // A stale journal must be removed rather than applied to the new file, and the name .damaged
    // is already taken.
    WriteBytes(Primary() + "-journal", "stale journal");
    WriteBytes(Primary() + ".damaged", "an older damaged file");

    StartedFunctionLibrary started = StartNow();
    EXPECT_EQ(started.path, Primary());
    EXPECT_EQ(started.library->names(), std::vector<std::string>{"正比例函数"});
    // With .damaged already used, the copy kept aside takes the next free name, .damaged2.
    const std::string aside = Primary() + ".damaged2";
    EXPECT_EQ(ReadBytes(aside), damaged);
    EXPECT_FALSE(std::filesystem::exists(Primary() + "-journal")) << "not rolled into the new file";
    EXPECT_EQ(ReadBytes(Primary() + ".damaged"), "an older damaged file");
    // The note tells the user where the old file went.
    EXPECT_NE(started.note.find(aside), std::string::npos) << started.note;
    EXPECT_EQ(SqliteFunctionLibrary::Open(Primary()).status, LibraryFileStatus::Opened);
}

TEST_F(FunctionLibraryStartupTest, AWorkingFolderWhereNothingCanBeMadeFallsBack) {
    // A file where the folder "work" should be: nothing can be created below it, even as root.
    WriteBytes(folder.file("work"), "");
    StartedFunctionLibrary started = StartNow();
    // The fallback is used, and the note names both the fallback and the primary path.
    EXPECT_EQ(started.path, Fallback());
    EXPECT_EQ(started.library->names(), std::vector<std::string>{"正比例函数"});
    EXPECT_NE(started.note.find(Fallback()), std::string::npos) << started.note;
    EXPECT_NE(started.note.find(Primary()), std::string::npos) << started.note;

    started.library->add({"kept", 1, "", "", ""});
    // The next start finds the fallback file again: the sample plus "kept" make 2.
    EXPECT_EQ(StartNow().library->count(), 2) << "the fallback file is used again next time";
}

TEST_F(FunctionLibraryStartupTest, WithNoUsableFolderTheLibraryLivesInMemory) {
    // Both folders are blocked by plain files of the same name.
    WriteBytes(folder.file("work"), "");
    WriteBytes(folder.file("home"), "");
    StartedFunctionLibrary started = StartNow();
    ASSERT_TRUE(started.library);
    // An empty path marks a library kept only in memory; it still takes records, so the sample
    // plus one make 2.
    EXPECT_EQ(started.path, "");
    EXPECT_FALSE(started.note.empty());
    EXPECT_TRUE(started.library->add({"still works", 1, "", "", ""}));
    EXPECT_EQ(started.library->count(), 2);
}

TEST_F(FunctionLibraryStartupTest, AWritableFileInAReadOnlyFolderFallsBackWithANote) {
    // Creates the primary file, then leaves its folder with reading and searching only.
    StartNow();
    const std::filesystem::path folderOfFile = std::filesystem::path(Primary()).parent_path();
    std::filesystem::permissions(folderOfFile, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_exec);
    // Root writes into any folder.
    const std::string found = testing::RunUnprivileged(folder.path(), [&] {
        StartedFunctionLibrary started = StartNow();
        // The path, the note check and the add result are joined into one string so they can be
        // compared after the unprivileged run.
        return started.path + "\n" +
               (started.note.find(Primary()) != std::string::npos ? "names the file"
                                                                  : started.note) +
               "\n" + (started.library->add({"works", 1, "", "", ""}) ? "added" : "not added");
    });
    // Restores full access before checking, so the folder can be written again whatever the
    // result.
    std::filesystem::permissions(folderOfFile, std::filesystem::perms::owner_all);
    EXPECT_EQ(found, Fallback() + "\nnames the file\nadded");
}

// Two programs started at the same moment in one folder both use the one new file: neither
// takes the other's half-made file for a damaged one.
TEST_F(FunctionLibraryStartupTest, FirstStartsAtTheSameMomentShareOneNewFile) {
    // Each pair starts in its own new folder, so every round is a first start.
    constexpr int Pairs = 40;
    for (int pair = 0; pair < Pairs; ++pair) {
        const std::string primary = folder.file("pair" + std::to_string(pair) + "/dat/fundb.edb");
        // The latch releases both threads together once each has arrived, so their starts overlap.
        std::latch start(2);
        StartedFunctionLibrary started[2];
        auto run = [&](int which) {
            start.arrive_and_wait();
            started[which] = StartFunctionLibrary(primary, Fallback());
        };
        std::thread first(run, 0);
        std::thread second(run, 1);
        first.join();
        second.join();
        // Both must use the primary file with no note, which means neither set the other's
        // half-made file aside.
        for (const StartedFunctionLibrary& one : started) {
            EXPECT_EQ(one.path, primary) << "pair " << pair << ": " << one.note;
            EXPECT_EQ(one.note, "") << "pair " << pair;
        }
        EXPECT_EQ(started[0].library->names(), std::vector<std::string>{"正比例函数"});
        // Only the library file may remain in the folder: no .damaged copy, journal or other
        // leftover.
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(primary).parent_path()))
            EXPECT_EQ(entry.path().filename(), "fundb.edb") << "pair " << pair;
    }
}

} // namespace
} // namespace mivaro
