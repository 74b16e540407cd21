#pragma once

#include "document/NumberText.h"
#include "raster/PixelConversion.h"

#include <string>
#include <string_view>

namespace mivaro {

// Numbers typed into the settings windows' boxes: text that is no number reads 0.
inline double BoxNumber(std::string_view text) {
    return LeadingNumber(text);
}

// An integer setting from its box: the number truncated toward zero. A number beyond the int
// range saturates instead of overflowing.
inline int BoxInteger(std::string_view text) {
    return TruncateToPixel(LeadingNumber(text));
}

inline std::string BoxText(double value) {
    return FormatNumber(value);
}

} // namespace mivaro
