// What a number box's text is read as, for the box to say so: text that LeadingNumber does not
// read whole ("abc", "12px", an empty box) and values that the window clamps. What is stored is
// not changed by it.
#pragma once

#include "document/NumberText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace mivaro {

struct BoxRange {
    double lowest = 0;
    double highest = 0;
};

struct BoxReading {
    bool unread = false; // part of the text, or all of it, is not read
    double used = 0;     // the value the window uses
    bool clamped = false;
};

inline BoxReading ReadBox(std::string_view text, std::optional<BoxRange> range = std::nullopt) {
    BoxReading reading;
    reading.used = LeadingNumber(text);
    reading.unread = text.empty() || LeadingNumberLength(text) != text.size();
    if (range) {
        const double used = std::clamp(reading.used, range->lowest, range->highest);
        reading.clamped = used != reading.used;
        reading.used = used;
    }
    return reading;
}

// A box of several numbers ("left,top", "width*height"), each part read on its own. `used` holds
// the numbers read, joined by the separator. Where the window reads an empty box as "not given"
// (a picture's own size), `emptyMeant` lets it stay unmarked.
struct BoxPartsReading {
    bool unread = false;
    std::string used;
};

inline BoxPartsReading ReadBoxParts(std::string_view text, char separator,
                                    bool emptyMeant = false) {
    BoxPartsReading reading;
    if (emptyMeant && text.empty())
        return reading;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        const BoxReading part = ReadBox(text.substr(start, end - start));
        reading.unread = reading.unread || part.unread;
        reading.used += FormatNumber(part.used);
        if (end == text.size())
            return reading;
        reading.used += separator;
        start = end + 1;
    }
}

} // namespace mivaro
