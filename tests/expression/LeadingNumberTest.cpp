// The number rule every expression operand and reference is read with.
#include "document/NumberText.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

TEST(LeadingNumber, SignDigitsAndOnePoint) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12", 12},     {"-3", -3}, {"+2", 2},     {".5", 0.5}, {"5.", 5}, {"1.25x", 1.25},
        {"1.2.3", 1.2}, {" 1", 0},  {"2e3", 2},    {"0x10", 0}, {"", 0},   {"-", 0},
        {".", 0},       {"abc", 0}, {"-.5", -0.5}, {"007", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingNumber(c.text), c.expected) << "'" << c.text << "'";
}

} // namespace
} // namespace mivaro
