// The number rule every expression operand, reference and typed box is read with.
#include "document/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <string_view>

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

// The characters the rule reads, counted without the code that reads them: blanks (space, tab),
// a sign, digits with at most one point and at least one digit, then an exponent (e or E, a
// sign, digits) only when it has a digit. 0 when no digit comes.
std::size_t ReferenceLength(std::string_view text) {
    const auto is = [&](std::size_t at, std::string_view characters) {
        return at < text.size() && characters.find(text[at]) != std::string_view::npos;
    };
    constexpr std::string_view Digits = "0123456789";
    std::size_t at = 0;
    while (is(at, " \t"))
        ++at;
    if (is(at, "+-"))
        ++at;
    std::size_t digits = 0;
    for (; is(at, Digits); ++at)
        ++digits;
    if (is(at, "."))
        for (++at; is(at, Digits); ++at)
            ++digits;
    if (digits == 0)
        return 0;
    if (is(at, "eE")) {
        std::size_t exponent = at + 1;
        if (is(exponent, "+-"))
            ++exponent;
        if (is(exponent, Digits)) {
            while (is(exponent, Digits))
                ++exponent;
            at = exponent;
        }
    }
    return at;
}

// The plain way: the characters of ReferenceLength, without their blanks and sign, read by
// from_chars.
double ReferenceLeadingNumber(std::string_view text) {
    std::string_view number = text.substr(0, ReferenceLength(text));
    while (!number.empty() && (number.front() == ' ' || number.front() == '\t'))
        number.remove_prefix(1);
    const bool negative = !number.empty() && number.front() == '-';
    if (!number.empty() && (number.front() == '-' || number.front() == '+'))
        number.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || error != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

TEST(LeadingNumber, AgreesWithTheConversionOnRandomTexts) {
    // Mostly whole numbers of up to 18 digits, which are counted up when they are short enough,
    // among texts with points, exponents, signs, blanks and letters.
    std::mt19937 random(1519);
    const std::string_view alphabet = "0123456789012345678901234567890123456789.e-+ x\tE";
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 18);
    std::bernoulli_distribution digitsOnly(0.5);
    for (int round = 0; round < 100'000; ++round) {
        std::string text;
        if (round % 3 == 0)
            text += "- +"[round % 9 / 3];
        const int size = length(random);
        const bool whole = digitsOnly(random);
        for (int i = 0; i < size; ++i)
            text += whole ? static_cast<char>('0' + letter(random) % 10) : alphabet[letter(random)];
        ASSERT_EQ(LeadingNumberLength(text), ReferenceLength(text)) << "'" << text << "'";
        const double expected = ReferenceLeadingNumber(text);
        const double read = LeadingNumber(text);
        ASSERT_EQ(std::signbit(read), std::signbit(expected)) << "'" << text << "'";
        ASSERT_EQ(read, expected) << "'" << text << "'";
    }
}

TEST(FormatFloat, ShowsTheFewestDigitsLaidOutAsPercentG) {
    const struct {
        const char* reason;
        float value;
        const char* expected;
    } cases[] = {
        {"zero", 0.0f, "0"},
        {"negative zero", -0.0f, "0"},
        {"one digit", 0.5f, "0.5"},
        {"a tenth", 0.1f, "0.1"},
        {"smallest in fixed form", 0.0001f, "0.0001"},
        {"negative small", -0.0001f, "-0.0001"},
        {"first in exponent form", 1e-05f, "1e-05"},
        {"small with digits", 1.5e-05f, "1.5e-05"},
        {"six integer digits", 100000.0f, "100000"},
        {"seven digits needed", 1234567.0f, "1234567"},
        {"a million", 1e6f, "1e+06"},
        {"large", 3e38f, "3e+38"},
        {"smallest normal", 1.17549435e-38f, "1.1754944e-38"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.value), c.expected) << c.reason;
}

// The plain way: the fewest digits that read back (printf rounds correctly, so the first count
// whose text reads back is the fewest), then printf's %g choice between the two forms, made with
// at least six digits.
std::string ReferenceFloatText(float value) {
    if (value == 0.0f)
        return "0";
    char text[64];
    int digits = 1;
    for (;; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, double(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    if (exponent < -4 || exponent >= std::max(digits, 6))
        return text;
    std::snprintf(text, sizeof text, "%.*f", std::max(digits - 1 - exponent, 0), double(value));
    return text;
}

TEST(FormatFloat, AgreesWithPercentGOnRandomFloats) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::uint32_t> bits;
    // Spans as users type them: mostly between 1e-6 and 1e8, where both layouts occur.
    std::uniform_real_distribution<double> powerOfTen(-6.0, 8.0);
    int compared = 0;
    for (int round = 0; round < 200'000; ++round) {
        float value;
        if (round % 2 == 0) {
            const std::uint32_t pattern = bits(random);
            std::memcpy(&value, &pattern, sizeof value);
        } else {
            value = static_cast<float>(std::pow(10.0, powerOfTen(random)));
        }
        if (!std::isfinite(value))
            continue;
        ++compared;
        ASSERT_EQ(FormatFloat(value), ReferenceFloatText(value)) << value;
    }
    EXPECT_GT(compared, 190'000);
}

} // namespace
} // namespace mivaro
