// The number rule every expression operand, reference and typed box is read with.
#include "document/NumberText.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace mivaro {
namespace {

TEST(LeadingNumber, ReadsAsTheCDecimalConversionDoes) {
    const std::string tooManyDigits = "1" + std::string(400, '0');
    const struct {
        const char* reason;
        std::string text;
        double expected;
        std::size_t length; // characters read
    } cases[] = {
        {"integer", "12", 12, 2},
        {"negative", "-3", -3, 2},
        {"plus sign", "+2", 2, 2},
        {"no integer part", ".5", 0.5, 2},
        {"no fraction part", "5.", 5, 2},
        {"text after the number", "1.25x", 1.25, 4},
        {"second point ends it", "1.2.3", 1.2, 3},
        {"leading zeros", "007", 7, 3},
        {"signed fraction", "-.5", -0.5, 3},
        {"blank before", " 1", 1, 2},
        {"blanks and a tab before a sign", " \t-2.5", -2.5, 6},
        {"blank after the sign", "- 3", 0, 0},
        {"newline is no blank", "\n3", 0, 0},
        {"exponent", "2e3", 2000, 3},
        {"capital exponent with a sign", "2E+3", 2000, 4},
        {"negative exponent", "1.5e-2", 0.015, 6},
        {"exponent after a bare point", "5.e1", 50, 4},
        {"exponent after a fraction", ".5e1", 5, 4},
        {"exponent without digits", "2e", 2, 1},
        {"exponent sign without digits", "2e+", 2, 1},
        {"exponent ends at its point", "1e3.5", 1000, 3},
        {"largest double", "1.7976931348623157e308", std::numeric_limits<double>::max(), 22},
        {"too large is not finite", "1e400", 0, 5},
        {"too large negative", "-1e400", 0, 6},
        {"too many digits", tooManyDigits, 0, 401},
        {"too small to hold", "1e-400", 0, 6},
        {"no hexadecimal", "0x10", 0, 1},
        {"no inf", "inf", 0, 0},
        {"no nan", "nan", 0, 0},
        {"exponent alone", "e3", 0, 0},
        {"point and exponent", ".e3", 0, 0},
        {"empty", "", 0, 0},
        {"sign alone", "-", 0, 0},
        {"point alone", ".", 0, 0},
        {"blank alone", " ", 0, 0},
        {"name", "abc", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reason) + ": '" + c.text + "'");
        EXPECT_EQ(LeadingNumber(c.text), c.expected);
        EXPECT_EQ(LeadingNumberLength(c.text), c.length);
    }
}

} // namespace
} // namespace mivaro
