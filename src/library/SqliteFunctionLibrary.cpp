#include "library/SqliteFunctionLibrary.h"

#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mivaro {
namespace {

// Another instance of the program may hold the file for a moment while it writes.
constexpr int BusyTimeoutMilliseconds = 2000;

// The field names are the columns' names; "id" keeps the stored order, so record n is the row
// at offset n - 1 ordered by id.
constexpr const char* CreateTableSql = R"(CREATE TABLE functions (
    id INTEGER PRIMARY KEY,
    "函数名称" TEXT NOT NULL DEFAULT '',
    "公式格式" INTEGER NOT NULL DEFAULT 1,
    "表达式" TEXT NOT NULL DEFAULT '',
    "定义域" TEXT NOT NULL DEFAULT '',
    "常量" TEXT NOT NULL DEFAULT ''))";
constexpr const char* SelectFieldsSql =
    R"(SELECT "函数名称", "公式格式", "表达式", "定义域", "常量" FROM functions)";

// One prepared statement, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* database, const char* sql) {
        prepared_ = sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr);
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
    Statement& bind(int index, int value) {
        if (ok())
            sqlite3_bind_int(statement_, index, value);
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

private:
    sqlite3_stmt* statement_ = nullptr;
    int prepared_;
};

bool Execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int PrimaryCode(int result) {
    return result & 0xFF;
}

bool IsDamage(int result) {
    const int code = PrimaryCode(result);
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

sqlite3* OpenConnection(const std::string& path, int flags) {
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
    sqlite3_extended_result_codes(database, 1);
    return database;
}

// Checks a freshly opened file: a readable, sound database that holds the function table.
LibraryFileStatus Check(sqlite3* database) {
    if (sqlite3_db_readonly(database, "main") != 0)
        return LibraryFileStatus::Unusable;
    Statement check(database, "PRAGMA quick_check");
    if (!check.ok())
        return IsDamage(check.prepareResult()) ? LibraryFileStatus::Damaged
                                               : LibraryFileStatus::Unusable;
    const int result = check.step();
    if (result != SQLITE_ROW)
        return IsDamage(result) ? LibraryFileStatus::Damaged : LibraryFileStatus::Unusable;
    if (check.text(0) != "ok")
        return LibraryFileStatus::Damaged;

    Statement fields(database, SelectFieldsSql);
    if (fields.ok())
        return LibraryFileStatus::Opened;
    // A sound database without our table or columns is a file of something else.
    const int code = PrimaryCode(fields.prepareResult());
    return code == SQLITE_ERROR || IsDamage(code) ? LibraryFileStatus::Damaged
                                                  : LibraryFileStatus::Unusable;
}

LibraryFunction FunctionAt(const Statement& row) {
    return {row.text(0), row.integer(1), row.text(2), row.text(3), row.text(4)};
}

} // namespace

SqliteFunctionLibrary::OpenResult SqliteFunctionLibrary::Open(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {nullptr,
                errno == ENOENT ? LibraryFileStatus::Missing : LibraryFileStatus::Unusable};
    if (!S_ISREG(info.st_mode))
        return {nullptr, LibraryFileStatus::Unusable};

    sqlite3* database = OpenConnection(path, SQLITE_OPEN_READWRITE);
    if (!database)
        return {nullptr, LibraryFileStatus::Unusable};
    const LibraryFileStatus status = Check(database);
    if (status != LibraryFileStatus::Opened) {
        sqlite3_close(database);
        return {nullptr, status};
    }
    return {std::unique_ptr<SqliteFunctionLibrary>(new SqliteFunctionLibrary(database)), status};
}

std::unique_ptr<SqliteFunctionLibrary> SqliteFunctionLibrary::Create(const std::string& path) {
    // Making the empty file first, exclusively, guarantees that a failure below only ever
    // removes a file made here. SQLite takes an empty file as an empty database.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0)
        return nullptr;
    ::close(file);

    std::unique_ptr<SqliteFunctionLibrary> library;
    if (sqlite3* database = OpenConnection(path, SQLITE_OPEN_READWRITE))
        library = CreateOn(database);
    if (!library) {
        ::unlink(path.c_str());
        ::unlink((path + "-journal").c_str());
    }
    return library;
}

std::unique_ptr<SqliteFunctionLibrary> SqliteFunctionLibrary::CreateInMemory() {
    sqlite3* database = OpenConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    return database ? CreateOn(database) : nullptr;
}

std::unique_ptr<SqliteFunctionLibrary> SqliteFunctionLibrary::CreateOn(sqlite3* database) {
    std::unique_ptr<SqliteFunctionLibrary> library(new SqliteFunctionLibrary(database));
    // One transaction: the file holds the table with its sample or nothing.
    if (!Execute(database, "BEGIN IMMEDIATE"))
        return nullptr;
    if (!Execute(database, CreateTableSql) || !library->add(SampleFunction()) ||
        !Execute(database, "COMMIT")) {
        Execute(database, "ROLLBACK");
        return nullptr;
    }
    return library;
}

SqliteFunctionLibrary::~SqliteFunctionLibrary() {
    sqlite3_close(database_);
}

int SqliteFunctionLibrary::count() const {
    Statement count(database_, "SELECT count(*) FROM functions");
    return count.step() == SQLITE_ROW ? count.integer(0) : 0;
}

std::vector<std::string> SqliteFunctionLibrary::names() const {
    Statement rows(database_, R"(SELECT "函数名称" FROM functions ORDER BY id)");
    std::vector<std::string> names;
    while (rows.step() == SQLITE_ROW)
        names.push_back(rows.text(0));
    return names;
}

std::optional<LibraryFunction> SqliteFunctionLibrary::read(int number) const {
    if (number < 1)
        return std::nullopt;
    Statement row(database_, R"(SELECT "函数名称", "公式格式", "表达式", "定义域", "常量"
                                FROM functions ORDER BY id LIMIT 1 OFFSET ?1 - 1)");
    row.bind(1, number);
    if (row.step() != SQLITE_ROW)
        return std::nullopt;
    return FunctionAt(row);
}

bool SqliteFunctionLibrary::update(int number, const LibraryFunction& function) {
    if (number < 1)
        return false;
    Statement change(database_,
                     R"(UPDATE functions SET "函数名称" = ?1, "公式格式" = ?2, "表达式" = ?3,
                        "定义域" = ?4, "常量" = ?5
                        WHERE id = (SELECT id FROM functions ORDER BY id LIMIT 1 OFFSET ?6 - 1))");
    change.bind(1, function.name)
        .bind(2, function.form)
        .bind(3, function.expression)
        .bind(4, function.domain)
        .bind(5, function.constants)
        .bind(6, number);
    return change.step() == SQLITE_DONE && sqlite3_changes(database_) == 1;
}

bool SqliteFunctionLibrary::add(const LibraryFunction& function) {
    Statement insert(database_, R"(INSERT INTO functions ("函数名称", "公式格式", "表达式",
                                   "定义域", "常量") VALUES (?1, ?2, ?3, ?4, ?5))");
    insert.bind(1, function.name)
        .bind(2, function.form)
        .bind(3, function.expression)
        .bind(4, function.domain)
        .bind(5, function.constants);
    return insert.step() == SQLITE_DONE;
}

bool SqliteFunctionLibrary::remove(int number) {
    if (number < 1)
        return false;
    Statement erase(database_, R"(DELETE FROM functions
                        WHERE id = (SELECT id FROM functions ORDER BY id LIMIT 1 OFFSET ?1 - 1))");
    erase.bind(1, number);
    return erase.step() == SQLITE_DONE && sqlite3_changes(database_) == 1;
}

} // namespace mivaro
