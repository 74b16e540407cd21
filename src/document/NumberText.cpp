#include "document/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace mivaro {

double LeadingNumber(std::string_view text) {
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const size_t start = pos;
    size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;

    double value = 0.0;
    auto [end, error] =
        std::from_chars(text.data() + start, text.data() + pos, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too many digits for a double: the largest finite value when the integer part is not
        // zero, otherwise a fraction too small to hold.
        const std::string_view integerPart = text.substr(start, pos - start);
        const bool large = integerPart.substr(0, integerPart.find('.')).find_first_not_of('0') !=
                           std::string_view::npos;
        value = large ? std::numeric_limits<double>::max() : 0.0;
    } else if (error != std::errc() || end != text.data() + pos) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::string FormatNumber(double value) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    if (std::string_view(buffer) == "-0")
        return "0";
    return buffer;
}

std::string FormatFloat(float value) {
    if (value == 0.0f)
        return "0";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    return std::string(buffer, end);
}

std::string FormatRoundTrip(double value) {
    if (value == 0.0)
        return "0";
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    return std::string(buffer, end);
}

} // namespace mivaro
