#pragma once

#include "platform/FileStore.h"

#include <string>

namespace mivaro::testing {

// Every path but the empty one reads as a few bytes that are no picture, and nothing can be
// written: drawing arbitrary entries never reaches a real file.
class NoPictureFiles final : public FileStore {
public:
    std::optional<std::string> readAll(const std::string& path) const override {
        if (path.empty())
            return std::nullopt;
        return std::string("not a picture");
    }
    bool writeAtomically(const std::string&, const std::string&) override { return false; }
    bool exists(const std::string& path) const override { return !path.empty(); }
};

} // namespace mivaro::testing
