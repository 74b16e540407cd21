#pragma once

#include <optional>
#include <string_view>

namespace mivaro {

// Width and height of a picture in pixels.
struct PictureSize {
    int width = 0;
    int height = 0;

    bool operator==(const PictureSize&) const = default;
};

// The size of the picture in a file's bytes, read from its header; nothing when the bytes are
// no picture the program can read.
std::optional<PictureSize> MeasurePicture(std::string_view fileBytes);

} // namespace mivaro
