#pragma once

#include "library/FunctionLibrary.h"

#include <memory>
#include <string>

struct sqlite3;

namespace mivaro {

// What opening an existing library file found.
enum class LibraryFileStatus {
    Opened,
    Missing,  // no such file
    Damaged,  // not a database, corrupt, or without the function table
    Unusable, // a sound file that cannot be opened for writing here (permissions, locks)
};

// The function library in an SQLite file: one table whose columns are the five fields, rows in
// stored order by their row id. Values are always bound as parameters. The file stays open for
// the object's life.
class SqliteFunctionLibrary final : public FunctionLibrary {
public:
    struct OpenResult {
        std::unique_ptr<SqliteFunctionLibrary> library; // set exactly when Opened
        LibraryFileStatus status;
    };

    // Opens an existing file for reading and writing and checks that it is a sound library.
    static OpenResult Open(const std::string& path);
    // Creates a new file holding the sample record. Null when `path` exists already or the file
    // cannot be made; a half-made file is removed.
    static std::unique_ptr<SqliteFunctionLibrary> Create(const std::string& path);
    // A library with the sample record that lives in memory only.
    static std::unique_ptr<SqliteFunctionLibrary> CreateInMemory();

    ~SqliteFunctionLibrary() override;
    SqliteFunctionLibrary(const SqliteFunctionLibrary&) = delete;
    SqliteFunctionLibrary& operator=(const SqliteFunctionLibrary&) = delete;

    int count() const override;
    std::vector<std::string> names() const override;
    std::optional<LibraryFunction> read(int number) const override;
    bool update(int number, const LibraryFunction& function) override;
    bool add(const LibraryFunction& function) override;
    bool remove(int number) override;

private:
    explicit SqliteFunctionLibrary(sqlite3* database) : database_(database) {}
    static std::unique_ptr<SqliteFunctionLibrary> CreateOn(sqlite3* database);

    sqlite3* database_;
};

} // namespace mivaro
