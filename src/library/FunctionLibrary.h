#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mivaro {

// One function of the library: the five fields of a record, in field order.
struct LibraryFunction {
    std::string name;       // "函数名称"
    int form = 1;           // "公式格式": 1 normal form, 2 Tavel form
    std::string expression; // "表达式"
    std::string domain;     // "定义域"
    std::string constants;  // "常量", used by the Tavel form

    bool operator==(const LibraryFunction&) const = default;
};

// A record's lasting address. Another program may change the same library, so a record shown
// to the user is addressed by this, never by its place in the list.
using FunctionId = std::int64_t;

// One line of the library's list.
struct LibraryListing {
    FunctionId id = 0;
    std::string name;

    bool operator==(const LibraryListing&) const = default;
};

// What a change of one record came to.
enum class LibraryChange {
    Done,
    Gone,   // no record has that id (any more)
    Failed, // the library could not be written; it is as it was
};

// The record a new library starts with, under `name` (the Chinese one by default).
LibraryFunction SampleFunction(const std::string& name = "正比例函数");

// The function library: records in stored order, each with its id. A failed change leaves the
// library as it was.
class FunctionLibrary {
public:
    virtual ~FunctionLibrary() = default;
    virtual int count() const = 0;
    // Every record's id and name, in stored order; empty when the library cannot be read.
    virtual std::vector<LibraryListing> list() const = 0;
    // The record `id`; nullopt when there is no such record or it cannot be read.
    virtual std::optional<LibraryFunction> read(FunctionId id) const = 0;
    virtual LibraryChange update(FunctionId id, const LibraryFunction& function) = 0;
    // Appends the record as the last one; its id, or nullopt when it could not be stored.
    virtual std::optional<FunctionId> add(const LibraryFunction& function) = 0;
    virtual LibraryChange remove(FunctionId id) = 0;

    // The names of `list()`.
    std::vector<std::string> names() const;
};

} // namespace mivaro
