#pragma once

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

// The record a new library starts with.
LibraryFunction SampleFunction();

// The function library: records numbered from 1 in stored order. A failed change returns false
// and leaves the library as it was.
class FunctionLibrary {
public:
    virtual ~FunctionLibrary() = default;
    virtual int count() const = 0;
    // Every record's name, in stored order.
    virtual std::vector<std::string> names() const = 0;
    // Record `number`; nullopt when there is no such record or it cannot be read.
    virtual std::optional<LibraryFunction> read(int number) const = 0;
    virtual bool update(int number, const LibraryFunction& function) = 0;
    // Appends the record as the last one.
    virtual bool add(const LibraryFunction& function) = 0;
    // Removes record `number`; the records after it move up by one.
    virtual bool remove(int number) = 0;
};

} // namespace mivaro
