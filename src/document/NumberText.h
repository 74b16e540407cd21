#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mivaro {

// The number at the start of a text, read as the C library's decimal conversion reads it:
// leading blanks (space, tab), an optional sign, digits with at most one decimal point, then an
// optional exponent ("e" or "E", an optional sign, at least one digit). So " 3" reads 3, "2e3"
// reads 2000 and "2e" reads 2. No hexadecimal, no "inf" or "nan"; a value too large to be finite
// reads 0, and so does a text that does not start with a number. The one text-to-number rule of
// the program.
double LeadingNumber(std::string_view text);

// How many characters of the text LeadingNumber reads (blanks included); 0 when it reads none.
std::size_t LeadingNumberLength(std::string_view text);

// Display form: up to 15 significant digits, trailing zeros dropped, so floating-point noise
// disappears (3 * 0.1 gives "0.3", 20.0 gives "20"). Never "-0".
std::string FormatNumber(double value);

// Display form of a single-precision value: the fewest digits that read back to it (0.1f gives
// "0.1"), laid out as printf's %g does with at least six digits ("0.0001", "1e-05", "100000",
// "1e+06", "1234567").
std::string FormatFloat(float value);

// The shortest decimal text that reads back to the same double; for machine-readable output.
std::string FormatRoundTrip(double value);

} // namespace mivaro
