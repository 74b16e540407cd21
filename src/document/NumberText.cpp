#include "document/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace mivaro {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

} // namespace

std::size_t LeadingNumberLength(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t integerEnd = SkipDigits(text, pos);
    std::size_t end = integerEnd;
    bool haveDigits = integerEnd > pos;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, end + 1);
        haveDigits = haveDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!haveDigits)
        return 0;
    // An exponent counts only with at least one digit: "2e" and "2e+" read 2.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    return end;
}

double LeadingNumber(std::string_view text) {
    const std::size_t length = LeadingNumberLength(text);
    if (length == 0)
        return 0.0;
    std::string_view number = text.substr(0, length);
    number.remove_prefix(number.find_first_not_of(" \t"));
    // from_chars takes no "+" and its own "-" only; the sign is applied afterwards.
    const bool negative = number.front() == '-';
    if (number.front() == '+' || negative)
        number.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    // Out of range: too large, which would be infinite, or too small to hold; both read 0.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return 0.0;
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
