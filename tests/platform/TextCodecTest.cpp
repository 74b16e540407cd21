/*
 * Checks that the GB18030 codec converts UTF-8 to its encoding and back on a few fixed cases. It
 * also checks that bytes it cannot decode are replaced instead of failing, and that an IconvCodec
 * for a charset the system lacks returns no value.
 */
#include "platform/Gb18030Codec.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

TEST(Gb18030Codec, GbkCharactersKeepTheirBytesAndEverythingRoundTrips) {
    const Gb18030Codec codec;
    struct Case {
        const char* reason;
        std::string utf8;
        std::string encoded;
    };
    const Case cases[] = {
        {"ASCII unchanged", "MVR x^2", "MVR x^2"},
        {"GBK Chinese", "宋体", "\xCB\xCE\xCC\xE5"},
        {"GBK full-width parenthesis", "（", "\xA3\xA8"},
        {"outside GBK: four bytes", "😀", "\x94\x39\xFC\x36"},
        {"empty", "", ""},
    };
    // Each case is checked in both directions, so a mapping that holds only one way fails.
    for (const Case& c : cases) {
        EXPECT_EQ(codec.fromUtf8(c.utf8), c.encoded) << c.reason;
        EXPECT_EQ(codec.toUtf8(c.encoded), c.utf8) << c.reason;
    }
}

TEST(Gb18030Codec, UndecodableBytesNeverFail) {
    const Gb18030Codec codec;
    EXPECT_EQ(codec.toUtf8("a\xFF"
                           "b"),
              "a\xEF\xBF\xBD"
              "b");
    // A lead byte with nothing after it still gives one replacement, not an empty result.
    EXPECT_EQ(codec.toUtf8("\x81"), "\xEF\xBF\xBD") << "a sequence cut short at the end";
    // The dangling UTF-8 lead byte becomes a single '?' and the preceding 'a' is kept.
    EXPECT_EQ(codec.fromUtf8("a\xC3"), "a?") << "invalid UTF-8";
}

TEST(Gb18030Codec, AConversionTheSystemLacksGivesNothingInsteadOfThrowing) {
    // No system has a charset by this name, so both directions must return an empty optional.
    const IconvCodec unavailable("NO-SUCH-CHARSET");
    EXPECT_EQ(unavailable.toUtf8("abc"), std::nullopt);
    EXPECT_EQ(unavailable.fromUtf8("abc"), std::nullopt);
}

} // namespace
} // namespace mivaro
