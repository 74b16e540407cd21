#pragma once

#include <optional>
#include <string>

namespace mivaro {

// Whole-file access. Writes are atomic: the target is replaced only after every byte was
// written and flushed, so a failed save never destroys the existing file.
class FileStore {
public:
    virtual ~FileStore() = default;
    virtual std::optional<std::string> readAll(const std::string& path) const = 0;
    virtual bool writeAtomically(const std::string& path, const std::string& bytes) = 0;
    virtual bool exists(const std::string& path) const = 0;
};

} // namespace mivaro
