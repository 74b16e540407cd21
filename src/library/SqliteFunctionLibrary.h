#pragma once

#include "library/FunctionLibrary.h"

#include <chrono>
#include <memory>
#include <string>

namespace mivaro {

// What opening an existing library file found.
enum class LibraryFileStatus {
    Opened,
    Missing,  // no such file
    Damaged,  // not a database, corrupt, or not the function table alone as this program makes it
    Unusable, // a sound file that cannot be changed here (permissions, locks, a read-only folder)
};

// How long one statement may run before it fails like a failed read or write: the file comes
// from the working folder, so nothing in it may hang the program.
inline constexpr std::chrono::milliseconds StatementTimeLimit{3000};

class SqliteConnection;

// The function library in an SQLite file: one plain table whose columns are the five fields,
// rows in stored order by their row id, which is the records' id. Values are always bound as
// parameters. The file stays open for the object's life.
class SqliteFunctionLibrary final : public FunctionLibrary {
public:
    struct OpenResult {
        std::unique_ptr<SqliteFunctionLibrary> library; // set exactly when Opened
        LibraryFileStatus status;
    };

    // Opens an existing file for reading and writing and checks that it is a sound library.
    static OpenResult Open(const std::string& path,
                           std::chrono::milliseconds statementLimit = StatementTimeLimit);
    // Creates a new file holding the sample record: made whole in a temporary file beside it and
    // put in place only when no file of that name exists. Null when `path` exists already or the
    // file cannot be made.
    static std::unique_ptr<SqliteFunctionLibrary>
    Create(const std::string& path, const LibraryFunction& sample = SampleFunction());
    // A library with the sample record that lives in memory only.
    static std::unique_ptr<SqliteFunctionLibrary>
    CreateInMemory(std::chrono::milliseconds statementLimit = StatementTimeLimit,
                   const LibraryFunction& sample = SampleFunction());

    ~SqliteFunctionLibrary() override;
    SqliteFunctionLibrary(const SqliteFunctionLibrary&) = delete;
    SqliteFunctionLibrary& operator=(const SqliteFunctionLibrary&) = delete;

    int count() const override;
    std::vector<LibraryListing> list() const override;
    std::optional<LibraryFunction> read(FunctionId id) const override;
    LibraryChange update(FunctionId id, const LibraryFunction& function) override;
    std::optional<FunctionId> add(const LibraryFunction& function) override;
    LibraryChange remove(FunctionId id) override;

private:
    explicit SqliteFunctionLibrary(std::unique_ptr<SqliteConnection> connection);
    static std::unique_ptr<SqliteFunctionLibrary>
    CreateOn(std::unique_ptr<SqliteConnection> connection, const LibraryFunction& sample);

    std::unique_ptr<SqliteConnection> connection_;
};

} // namespace mivaro
