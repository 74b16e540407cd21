#include "document/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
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

// Where the number at the start of a text lies: its digits (with point and exponent) run from
// `digits` to `end`, after the blanks and the sign. `end` is 0 when there is no number.
struct NumberExtent {
    std::size_t digits = 0;
    std::size_t end = 0;
    bool negative = false;
};

NumberExtent ScanNumber(std::string_view text) {
    NumberExtent extent;
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        extent.negative = text[pos] == '-';
        ++pos;
    }
    extent.digits = pos;
    std::size_t end = SkipDigits(text, pos);
    bool haveDigits = end > pos;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, end + 1);
        haveDigits = haveDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!haveDigits)
        return NumberExtent{};
    // An exponent counts only with at least one digit: "2e" and "2e+" read 2.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    extent.end = end;
    return extent;
}

} // namespace

std::size_t LeadingNumberLength(std::string_view text) {
    return ScanNumber(text).end;
}

// Beyond this many digits a whole number may no longer be exact in a double.
constexpr std::size_t MostExactDigits = 15;

double LeadingNumber(std::string_view text) {
    const NumberExtent extent = ScanNumber(text);
    if (extent.end == 0)
        return 0.0;
    // from_chars reads the digits only; the sign was taken off by the scan.
    const char* first = text.data() + extent.digits;
    const char* last = text.data() + extent.end;
    // Whole numbers of a few digits, such as the points of a pencil stroke, are counted up
    // directly: exact in a double, so the same value the conversion gives.
    if (static_cast<std::size_t>(last - first) <= MostExactDigits &&
        std::all_of(first, last, IsDigit)) {
        std::int64_t whole = 0;
        for (const char* digit = first; digit != last; ++digit)
            whole = whole * 10 + (*digit - '0');
        const auto value = static_cast<double>(whole);
        return extent.negative ? -value : value;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // Out of range: too large, which would be infinite, or too small to hold; both read 0.
    if (error != std::errc() || end != last || !std::isfinite(value))
        return 0.0;
    return extent.negative ? -value : value;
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
    char buffer[64];
    // The shortest digits that read back, in scientific form "d.ddde±XX".
    const auto scientific =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(scientific.ptr - buffer));
    const std::size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    int digits = 0;
    for (std::size_t i = 0; i < e; ++i)
        digits += IsDigit(text[i]) ? 1 : 0;
    // Laid out as %g lays them out, with at least %g's six digits of room before the exponent
    // form: 0.0001 stays "0.0001", 1e-05 becomes "1e-05", 100000 stays "100000".
    if (exponent < -4 || exponent >= std::max(digits, 6))
        return std::string(text);
    const auto fixed =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, fixed.ptr);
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
