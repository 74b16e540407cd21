/*
 * Declares the FileStore that reads only regular files within a byte limit and saves through a
 * temporary file renamed over the target.
 */
#pragma once

#include "platform/FileStore.h"

namespace mivaro {

class PosixFileStore final : public FileStore {
public:
    std::optional<std::string> readAll(const std::string& path) const override;
    FileRead read(const std::string& path, std::uint64_t mostBytes) const override;
    bool writeAtomically(const std::string& path, const std::string& bytes) override;
    bool exists(const std::string& path) const override;
};

} // namespace mivaro
