/*
 * Tests ReadBox and ReadBoxParts. ReadBox reads a number from an input box and reports whether any
 * text went unread, the value used after an optional clamp, and whether the clamp moved it.
 * ReadBoxParts splits the text at a separator and reads each part on its own.
 */
#include "document/BoxReading.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

TEST(BoxReadingTest, TextNotReadWholeAndClampedValuesAreTold) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<BoxRange> range;
        bool unread;
        double used;
        bool clamped;
    };
    // Unread values fall back to 0 before clamping. That is why "abc" with range 1 to 20 is both
    // unread and clamped, with 1 used. A leading number is kept: "12px" uses 12 but is unread.
    const Case cases[] = {
        {"a number", "12", std::nullopt, false, 12, false},
        {"letters", "abc", std::nullopt, true, 0, false},
        {"a unit after the number", "12px", std::nullopt, true, 12, false},
        {"empty", "", std::nullopt, true, 0, false},
        {"exponent", "2e1", std::nullopt, false, 20, false},
        {"over the largest", "50", BoxRange{1, 20}, false, 20, true},
        {"below the smallest", "0", BoxRange{1, 20}, false, 1, true},
        {"unread and clamped", "abc", BoxRange{1, 20}, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxReading reading = ReadBox(c.text, c.range);
        EXPECT_EQ(reading.unread, c.unread);
        EXPECT_EQ(reading.used, c.used);
        EXPECT_EQ(reading.clamped, c.clamped);
    }
}

// Unread is set if any part is unread. The used text joins each part's used value with the same
// separator, with 0 for a part that could not be read.
TEST(BoxReadingTest, EachPartOfABoxOfSeveralNumbersIsReadOnItsOwn) {
    struct Case {
        const char* name;
        const char* text;
        char separator;
        bool emptyMeant;
        bool unread;
        const char* used;
    };
    // Empty text depends on emptyMeant: it gives "" and counts as read when nothing is meant, and
    // gives "0" and counts as unread when a number is meant.
    const Case cases[] = {
        {"two numbers", "5,6", ',', false, false, "5,6"},
        {"letters in the second", "5,abc", ',', false, true, "5,0"},
        {"a unit in the first", "10px*20", '*', false, true, "10*20"},
        {"an empty part", "5,", ',', false, true, "5,0"},
        {"one number", "7", ',', false, false, "7"},
        {"empty where nothing is meant", "", '*', true, false, ""},
        {"empty where a number is meant", "", ',', false, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxPartsReading reading = ReadBoxParts(c.text, c.separator, c.emptyMeant);
        EXPECT_EQ(reading.unread, c.unread);
        EXPECT_EQ(reading.used, c.used);
    }
}

} // namespace
} // namespace mivaro
