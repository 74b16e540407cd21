#pragma once

#include <string>
#include <string_view>

namespace mivaro {

// The number at the start of a text: an optional sign, digits, at most one decimal point and
// digits. No blanks are skipped and no exponent is read ("2e3" reads 2, " 1" reads 0); a text
// that does not start with a number reads 0. The one text-to-number rule of the program.
double LeadingNumber(std::string_view text);

// Display form: up to 15 significant digits, trailing zeros dropped, so floating-point noise
// disappears (3 * 0.1 gives "0.3", 20.0 gives "20"). Never "-0".
std::string FormatNumber(double value);

// Display form of a single-precision value: its own shortest form (0.1f gives "0.1").
std::string FormatFloat(float value);

// The shortest decimal text that reads back to the same double; for machine-readable output.
std::string FormatRoundTrip(double value);

} // namespace mivaro
