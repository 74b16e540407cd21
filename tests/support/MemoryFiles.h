#pragma once

#include "platform/FileStore.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace mivaro::test {

// Files held in memory, by path; it counts the reads and can refuse chosen paths as too large.
class MemoryFiles final : public FileStore {
public:
    std::optional<std::string> readAll(const std::string& path) const override {
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }
    bool writeAtomically(const std::string& path, const std::string& bytes) override {
        files[path] = bytes;
        return true;
    }
    bool exists(const std::string& path) const override { return files.contains(path); }
    FileRead read(const std::string& path, std::uint64_t mostBytes) const override {
        ++reads[path];
        if (huge.contains(path))
            return {ReadStatus::TooLarge, {}};
        return FileStore::read(path, mostBytes);
    }

    std::map<std::string, std::string> files;
    std::set<std::string> huge; // refused as too large, whatever their bytes
    mutable std::map<std::string, int> reads;
};

} // namespace mivaro::test
