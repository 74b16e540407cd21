#include "library/SqliteFunctionLibrary.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mivaro {

// An open database with the time limit of the statement running on it.
class SqliteConnection {
public:
    SqliteConnection(sqlite3* database, std::chrono::milliseconds limit)
        : database_(database), limit_(limit) {
        // Checked every so many virtual machine steps; a statement past its time is interrupted.
        constexpr int StepsBetweenChecks = 1000;
        sqlite3_progress_handler(database_, StepsBetweenChecks, &SqliteConnection::PastTime, this);
    }
    ~SqliteConnection() { sqlite3_close(database_); }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* get() const { return database_; }
    // A statement starts: its time runs from now.
    void startStatement() { deadline_ = std::chrono::steady_clock::now() + limit_; }

private:
    static int PastTime(void* connection) {
        return std::chrono::steady_clock::now() >
                       static_cast<const SqliteConnection*>(connection)->deadline_
                   ? 1
                   : 0;
    }

    sqlite3* database_;
    std::chrono::milliseconds limit_;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now();
};

namespace {

// Another instance of the program may hold the file for a moment while it writes.
constexpr int BusyTimeoutMilliseconds = 2000;

constexpr const char* TableName = "functions";
// The field names are the columns' names; "id", the row id, keeps the stored order.
constexpr const char* CreateTableSql = R"(CREATE TABLE functions (
    id INTEGER PRIMARY KEY,
    "函数名称" TEXT NOT NULL DEFAULT '',
    "公式格式" INTEGER NOT NULL DEFAULT 1,
    "表达式" TEXT NOT NULL DEFAULT '',
    "定义域" TEXT NOT NULL DEFAULT '',
    "常量" TEXT NOT NULL DEFAULT ''))";
constexpr const char* FieldColumns[] = {"函数名称", "公式格式", "表达式", "定义域", "常量"};

// One prepared statement, finalised when it goes. Its time limit runs from its preparation to
// its end, however many rows it steps through.
class Statement {
public:
    Statement(SqliteConnection& connection, const char* sql) {
        connection.startStatement();
        prepared_ = sqlite3_prepare_v2(connection.get(), sql, -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepareResult() const { return prepared_; }
    bool ok() const { return prepared_ == SQLITE_OK && statement_ != nullptr; }

    Statement& bind(int index, const std::string& text) {
        if (ok())
            sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        if (ok())
            sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return ok() ? sqlite3_step(statement_) : prepared_; }

    std::string text(int column) const {
        const auto* bytes = sqlite3_column_text(statement_, column);
        return bytes
                   ? std::string(reinterpret_cast<const char*>(bytes),
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                   : std::string();
    }
    int integer(int column) const { return sqlite3_column_int(statement_, column); }
    std::int64_t integer64(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
    int prepared_;
};

bool Execute(SqliteConnection& connection, const char* sql) {
    connection.startStatement();
    return sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int PrimaryCode(int result) {
    return result & 0xFF;
}

bool IsDamage(int result) {
    const int code = PrimaryCode(result);
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

std::unique_ptr<SqliteConnection> OpenConnection(const std::string& path, int flags,
                                                 std::chrono::milliseconds limit) {
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, flags | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(database);
        return nullptr;
    }
    sqlite3_busy_timeout(database, BusyTimeoutMilliseconds);
    // Otherwise a quoted column name that does not exist silently reads as a text literal.
    sqlite3_db_config(database, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(database, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // The file is outside input: nothing in its schema may run functions with side effects or
    // change the database's own structures.
    sqlite3_db_config(database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_extended_result_codes(database, 1);
    return std::make_unique<SqliteConnection>(database, limit);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

LibraryFileStatus FailureStatus(int result) {
    return IsDamage(result) ? LibraryFileStatus::Damaged : LibraryFileStatus::Unusable;
}

// The schema holds the function table as this program makes it, as a plain table, and no
// trigger: a view or a trigger could make any statement run without end or change other rows.
LibraryFileStatus CheckSchema(SqliteConnection& connection) {
    Statement schema(connection, "SELECT type, name, sql FROM sqlite_schema");
    bool table = false;
    int result;
    while ((result = schema.step()) == SQLITE_ROW) {
        const std::string type = schema.text(0);
        if (type == "trigger")
            return LibraryFileStatus::Damaged;
        if (Lower(schema.text(1)) == TableName) {
            if (type != "table" || Lower(schema.text(2)).rfind("create table", 0) != 0)
                return LibraryFileStatus::Damaged;
            table = true;
        }
    }
    if (result != SQLITE_DONE)
        return FailureStatus(result);
    if (!table)
        return LibraryFileStatus::Damaged;

    // "id" is the row id, and every field is a stored column.
    Statement columns(connection, "PRAGMA table_xinfo(functions)");
    std::set<std::string> fields;
    bool rowId = false;
    int keyColumns = 0;
    while ((result = columns.step()) == SQLITE_ROW) {
        const std::string name = columns.text(1);
        const bool key = columns.integer(5) != 0;
        const bool stored = columns.integer(6) == 0;
        keyColumns += key ? 1 : 0;
        if (name == "id" && key && Lower(columns.text(2)) == "integer")
            rowId = true;
        else if (stored)
            fields.insert(name);
    }
    if (result != SQLITE_DONE)
        return FailureStatus(result);
    const bool allFields = std::all_of(std::begin(FieldColumns), std::end(FieldColumns),
                                       [&](const char* field) { return fields.count(field) > 0; });
    if (!rowId || keyColumns != 1 || !allFields)
        return LibraryFileStatus::Damaged;
    // A table without row ids has no "id" that numbers new rows.
    Statement rowIds(connection, "SELECT rowid FROM functions LIMIT 0");
    return rowIds.ok() ? LibraryFileStatus::Opened : LibraryFileStatus::Damaged;
}

// Checks a freshly opened file: a readable, sound database that holds the function table.
LibraryFileStatus Check(SqliteConnection& connection) {
    if (sqlite3_db_readonly(connection.get(), "main") != 0)
        return LibraryFileStatus::Unusable;
    const LibraryFileStatus schema = CheckSchema(connection);
    if (schema != LibraryFileStatus::Opened)
        return schema;
    Statement check(connection, "PRAGMA quick_check");
    const int result = check.step();
    if (result != SQLITE_ROW)
        return FailureStatus(result);
    return check.text(0) == "ok" ? LibraryFileStatus::Opened : LibraryFileStatus::Damaged;
}

// SQLite writes a journal beside the file for every change: a folder where none can be made
// leaves a library that fails at every change.
bool FolderWritable(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty())
        folder = ".";
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

mode_t NewFilePermissions() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Puts `from` in place at `to` only when nothing is there.
bool LinkIntoPlace(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // File systems without hard links.
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

LibraryFunction FunctionAt(const Statement& row) {
    return {row.text(0), row.integer(1), row.text(2), row.text(3), row.text(4)};
}

LibraryChange ChangeOf(int result, sqlite3* database) {
    if (result != SQLITE_DONE)
        return LibraryChange::Failed;
    return sqlite3_changes(database) == 1 ? LibraryChange::Done : LibraryChange::Gone;
}

} // namespace

SqliteFunctionLibrary::SqliteFunctionLibrary(std::unique_ptr<SqliteConnection> connection)
    : connection_(std::move(connection)) {}

SqliteFunctionLibrary::OpenResult SqliteFunctionLibrary::Open(const std::string& path,
                                                              std::chrono::milliseconds limit) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {nullptr,
                errno == ENOENT ? LibraryFileStatus::Missing : LibraryFileStatus::Unusable};
    if (!S_ISREG(info.st_mode) || !FolderWritable(path))
        return {nullptr, LibraryFileStatus::Unusable};

    std::unique_ptr<SqliteConnection> connection =
        OpenConnection(path, SQLITE_OPEN_READWRITE, limit);
    if (!connection)
        return {nullptr, LibraryFileStatus::Unusable};
    const LibraryFileStatus status = Check(*connection);
    if (status != LibraryFileStatus::Opened)
        return {nullptr, status};
    return {
        std::unique_ptr<SqliteFunctionLibrary>(new SqliteFunctionLibrary(std::move(connection))),
        status};
}

std::unique_ptr<SqliteFunctionLibrary>
SqliteFunctionLibrary::Create(const std::string& path, const LibraryFunction& sample) {
    // Another instance may look for the file at any moment: it must find none or a whole one.
    std::string pattern = path + ".new-XXXXXX";
    const int file = ::mkstemp(pattern.data());
    if (file < 0)
        return nullptr;
    const std::string temporary = pattern;
    const bool permitted = ::fchmod(file, NewFilePermissions()) == 0;
    ::close(file);

    bool made = false;
    if (permitted) {
        // SQLite takes an empty file as an empty database.
        if (auto connection = OpenConnection(temporary, SQLITE_OPEN_READWRITE, StatementTimeLimit))
            made =
                CreateOn(std::move(connection), sample) != nullptr; // closed here, its journal gone
    }
    const bool placed = made && LinkIntoPlace(temporary, path);
    ::unlink(temporary.c_str());
    ::unlink((temporary + "-journal").c_str());
    if (!placed)
        return nullptr;
    return Open(path).library;
}

std::unique_ptr<SqliteFunctionLibrary>
SqliteFunctionLibrary::CreateInMemory(std::chrono::milliseconds limit,
                                      const LibraryFunction& sample) {
    auto connection = OpenConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, limit);
    return connection ? CreateOn(std::move(connection), sample) : nullptr;
}

std::unique_ptr<SqliteFunctionLibrary>
SqliteFunctionLibrary::CreateOn(std::unique_ptr<SqliteConnection> connection,
                                const LibraryFunction& sample) {
    SqliteConnection& database = *connection;
    std::unique_ptr<SqliteFunctionLibrary> library(
        new SqliteFunctionLibrary(std::move(connection)));
    // One transaction: the file holds the table with its sample or nothing.
    if (!Execute(database, "BEGIN IMMEDIATE"))
        return nullptr;
    if (!Execute(database, CreateTableSql) || !library->add(sample) ||
        !Execute(database, "COMMIT")) {
        Execute(database, "ROLLBACK");
        return nullptr;
    }
    return library;
}

SqliteFunctionLibrary::~SqliteFunctionLibrary() = default;

int SqliteFunctionLibrary::count() const {
    Statement count(*connection_, "SELECT count(*) FROM functions");
    return count.step() == SQLITE_ROW ? count.integer(0) : 0;
}

std::vector<LibraryListing> SqliteFunctionLibrary::list() const {
    Statement rows(*connection_, R"(SELECT id, "函数名称" FROM functions ORDER BY id)");
    std::vector<LibraryListing> listings;
    int result;
    while ((result = rows.step()) == SQLITE_ROW)
        listings.push_back({rows.integer64(0), rows.text(1)});
    if (result != SQLITE_DONE)
        return {};
    return listings;
}

std::optional<LibraryFunction> SqliteFunctionLibrary::read(FunctionId id) const {
    Statement row(*connection_, R"(SELECT "函数名称", "公式格式", "表达式", "定义域", "常量"
                                   FROM functions WHERE id = ?1)");
    row.bind(1, id);
    if (row.step() != SQLITE_ROW)
        return std::nullopt;
    return FunctionAt(row);
}

LibraryChange SqliteFunctionLibrary::update(FunctionId id, const LibraryFunction& function) {
    Statement change(*connection_,
                     R"(UPDATE functions SET "函数名称" = ?1, "公式格式" = ?2, "表达式" = ?3,
                        "定义域" = ?4, "常量" = ?5 WHERE id = ?6)");
    change.bind(1, function.name)
        .bind(2, std::int64_t{function.form})
        .bind(3, function.expression)
        .bind(4, function.domain)
        .bind(5, function.constants)
        .bind(6, id);
    return ChangeOf(change.step(), connection_->get());
}

std::optional<FunctionId> SqliteFunctionLibrary::add(const LibraryFunction& function) {
    Statement insert(*connection_, R"(INSERT INTO functions ("函数名称", "公式格式", "表达式",
                                      "定义域", "常量") VALUES (?1, ?2, ?3, ?4, ?5))");
    insert.bind(1, function.name)
        .bind(2, std::int64_t{function.form})
        .bind(3, function.expression)
        .bind(4, function.domain)
        .bind(5, function.constants);
    if (insert.step() != SQLITE_DONE)
        return std::nullopt;
    return sqlite3_last_insert_rowid(connection_->get());
}

LibraryChange SqliteFunctionLibrary::remove(FunctionId id) {
    Statement erase(*connection_, "DELETE FROM functions WHERE id = ?1");
    erase.bind(1, id);
    return ChangeOf(erase.step(), connection_->get());
}

} // namespace mivaro
