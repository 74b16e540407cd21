#pragma once

#include <string>

namespace mivaro {

// A font as the canvas and the document see it; the members travel together.
struct FontSpec {
    int angle = 0; // escapement in tenths of a degree; never stored in files
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int size = 9; // points
    std::string faceName = "宋体";

    bool operator==(const FontSpec&) const = default;
};

} // namespace mivaro
