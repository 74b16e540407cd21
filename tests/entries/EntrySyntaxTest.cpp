/*
 * Checks that the entry-text readers and writers agree on one exact syntax: hex numbers and
 * colours, comma fields with a limit, function domains, figure, parametric and picture texts, and
 * the writers whose output the readers parse back. Each test compares literal texts with expected
 * values. Those values fix the byte order of colours, how empty and overlong input is handled, and
 * how unbounded domain ends are written.
 */
#include "entries/EntrySyntax.h"

#include <gtest/gtest.h>

namespace mivaro {
namespace {

TEST(EntrySyntax, HexNumbersAndColours) {
    // "1F" reads as 1 * 16 + 15 = 31.
    EXPECT_EQ(ParseHexNumber("1F"), 31);
    // In "1f" the 'f' adds nothing, so the result is 1 * 16 = 16.
    EXPECT_EQ(ParseHexNumber("1f"), 16) << "lower-case digits count 0";
    EXPECT_EQ(ParseHexNumber(""), 0);
    // Twelve F digits are more than a 32-bit int holds, and the result stops at 2147483647, the
    // largest int.
    EXPECT_EQ(ParseHexNumber("FFFFFFFFFFFF"), 2147483647);

    // The low byte of the integer is written first: 255 puts FF in the first pair, and 16711680
    // (0xFF0000) puts FF in the last pair.
    EXPECT_EQ(ColourHex(255), "#FF0000");
    EXPECT_EQ(ColourHex(16711680), "#0000FF");
    // 0x0A0B0C comes out as 0C, 0B, 0A, so the pairs appear in the reverse of the integer's hex
    // order.
    EXPECT_EQ(ColourHex(0x0A0B0C), "#0C0B0A");
    // Both ways of finding the blue digits must agree on seven-character texts, including a round
    // trip through ColourHex.
    for (BlueDigits blue : {BlueDigits::Characters6To7, BlueDigits::LastTwo}) {
        EXPECT_EQ(ColourFromHex("#FF0000", blue), 255);
        EXPECT_EQ(ColourFromHex("#0000FF", blue), 16711680);
        EXPECT_EQ(ColourFromHex(ColourHex(0x123456), blue), 0x123456);
    }
    // The two readers differ on longer texts.
    EXPECT_EQ(ColourFromHex("#00000011", BlueDigits::Characters6To7), 0);
    // LastTwo takes the final "11" as blue, giving 0x11 * 65536 = 0x110000, while Characters6To7
    // takes blue from a fixed position that holds zeros here.
    EXPECT_EQ(ColourFromHex("#00000011", BlueDigits::LastTwo), 0x11 * 65536);
}

TEST(EntrySyntax, SplitFieldsWithLimit) {
    // An empty text gives no fields, not one empty field; two commas in a row do give an empty
    // field between them.
    EXPECT_TRUE(SplitFields("", ',').empty());
    EXPECT_EQ(SplitFields("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // With a limit of 5, the fifth field keeps the rest of the text, commas included.
    EXPECT_EQ(SplitFields("M,0,0,1,1,extra", ',', 5),
              (std::vector<std::string>{"M", "0", "0", "1", "1,extra"}));
    // An index past the end gives an empty string rather than an error.
    EXPECT_EQ(FieldAt(SplitFields("a", ','), 3), "");
}

TEST(EntrySyntax, FunctionDomains) {
    struct Case {
        const char* reason;
        const char* text;
        std::vector<DomainInterval> intervals; // empty: whole range
    };
    const auto none = std::nullopt;
    const Case cases[] = {
        {"closed", "[-3,3]", {{-3.0, 3.0, true, true}}},
        {"open", "(0,1)", {{0.0, 1.0, false, false}}},
        {"unbounded both", "(i,a)", {{none, none, false, false}}},
        {"unbounded above", "[0,a)", {{0.0, none, true, false}}},
        {"unbounded below", "(i,0]", {{none, 0.0, false, true}}},
        {"two pieces", "(0,1),[2,5)", {{0.0, 1.0, false, false}, {2.0, 5.0, true, false}}},
        {"incomplete last interval ignored", "(0,1),(2", {{0.0, 1.0, false, false}}},
        {"odd bracket characters close", "x1,2y", {{1.0, 2.0, true, true}}},
        {"blank after the comma", "[-3, 3]", {{-3.0, 3.0, true, true}}},
        {"exponent notation", "[0,1e3)", {{0.0, 1000.0, true, false}}},
    };
    for (const Case& c : cases) {
        // The second argument true lets "i" and "a" mark an unbounded end; the parametric check
        // below passes false.
        const auto parsed = ParseDomain(c.text, true);
        ASSERT_TRUE(parsed) << c.reason;
        ASSERT_EQ(parsed->size(), c.intervals.size()) << c.reason;
        for (std::size_t i = 0; i < c.intervals.size(); ++i) {
            EXPECT_EQ((*parsed)[i].lower, c.intervals[i].lower) << c.reason;
            EXPECT_EQ((*parsed)[i].upper, c.intervals[i].upper) << c.reason;
            EXPECT_EQ((*parsed)[i].lowerClosed, c.intervals[i].lowerClosed) << c.reason;
            EXPECT_EQ((*parsed)[i].upperClosed, c.intervals[i].upperClosed) << c.reason;
        }
    }
    EXPECT_FALSE(ParseDomain("", true)) << "empty: the whole range";
    EXPECT_FALSE(ParseDomain("5", true)) << "one piece: the whole range";

    // With false, "i" and "a" read as 0 instead of as unbounded ends.
    const auto parametric = ParseDomain("(i,a)", false);
    ASSERT_TRUE(parametric);
    EXPECT_EQ((*parametric)[0].lower, 0.0) << "no unbounded marks in parametric ranges";
    EXPECT_EQ((*parametric)[0].upper, 0.0);
}

TEST(EntrySyntax, FigureAndParametricTexts) {
    // The head is upper-cased and the arguments are kept as written, so the flag checks must
    // accept the lower-case "m" and "t".
    const auto line = SplitFigureText("line(m,0,0,1,1)");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->head, "LINE");
    EXPECT_EQ(line->arguments, "m,0,0,1,1");
    EXPECT_TRUE(IsMathFlag("m"));
    EXPECT_TRUE(IsTrueFlag("t"));
    EXPECT_FALSE(IsMathFlag("S"));

    // A text with no parentheses is not a figure at all.
    EXPECT_FALSE(SplitFigureText("LINE M,0,0,1,1"));
    const auto cut = SplitFigureText("IMAGE(a(1).bmp,S,0,0,0,0,)");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->arguments, "") << "a \"(\" in the arguments cuts them short";

    // The text is split at semicolons into the x and y parts; the third part "z" is dropped, and a
    // text with no semicolon gives nothing.
    const auto parametric = SplitParametricText("x=cos(t);y=sin(t);z");
    ASSERT_TRUE(parametric);
    EXPECT_EQ(parametric->first, "x=cos(t)");
    EXPECT_EQ(parametric->second, "y=sin(t)");
    EXPECT_FALSE(SplitParametricText("cos(t)"));
}

TEST(EntrySyntax, PictureReferences) {
    // A field in angle brackets names a library entry by its 1-based position or by its name; any
    // other field is a path.
    const PictureLibrary library{{"sun", "/p/sun.png"}, {"moon", "/p/moon.bmp"}};
    struct Case {
        const char* field;
        std::optional<std::string> path;
    };
    // A plain path comes back unchanged; an unknown name, position 0, position 3 of two entries,
    // and a number too large for an int all give no path.
    const Case cases[] = {
        {"/tmp/a.bmp", "/tmp/a.bmp"},    {"<2>", "/p/moon.bmp"}, {"<sun>", "/p/sun.png"},
        {"<star>", std::nullopt},        {"<3>", std::nullopt},  {"<0>", std::nullopt},
        {"<99999999999>", std::nullopt},
    };
    // The field is streamed with each failure, so a failing case shows which reference it was.
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePictureFile(c.field, library), c.path) << c.field;
}

TEST(EntrySyntax, WritersProduceTheTextsReadersTake) {
    // A stroke lists each point's two coordinates in order after the S flag; an eraser stroke
    // differs only in its head.
    EXPECT_EQ(StrokeEntryText(false, {{10, 10}, {20, 10}, {20, 20}}),
              "PENCIL(S,10,10,20,10,20,20)");
    EXPECT_EQ(StrokeEntryText(true, {{1, 2}}), "ERASER(S,1,2)");
    // The fill colour uses the same byte order as ColourHex, so 255 becomes #FF0000.
    EXPECT_EQ(FillEntryText(5, 6, 255), "FILL(S,5,6,#FF0000)");
    // Coordinates are copied exactly as given, leading blank included; here Line gets no closing
    // flag, while Box and Ellipse end with T or F.
    EXPECT_EQ(FigureEntryText(FigureKind::Line, true, {"0", "0", "1.5", " -2"}, false),
              "LINE(M,0,0,1.5, -2)");
    EXPECT_EQ(FigureEntryText(FigureKind::Box, false, {"10", "20", "110", "80"}, true),
              "BOX(S,10,20,110,80,T)");
    EXPECT_EQ(FigureEntryText(FigureKind::Ellipse, true, {"0", "0", "2", "2"}, false),
              "ELLIPSE(M,0,0,2,2,F)");
    // An empty height stays an empty field, and a missing colour leaves an empty last field.
    EXPECT_EQ(ImageEntryText("<sun>", "10,20", "50", "", 0xFF00FF),
              "IMAGE(<sun>,S,10,20,50,,#FF00FF)");
    EXPECT_EQ(ImageEntryText("a.bmp", "0,0", "100", "80", std::nullopt),
              "IMAGE(a.bmp,S,0,0,100,80,)");

    // The non-ASCII text and face name must pass through both ways byte for byte.
    const TextEntryFields fields{"你好", true,  "1.5", "-2",  "宋体", 12,
                                 true,   false, true,  false, 255};
    const std::string text = TextEntryText(fields);
    EXPECT_EQ(text, "你好,M,1.5,-2,宋体,12,T,F,T,F,#FF0000");
    // Reading the written text back must restore every field, because the text itself contains no
    // comma.
    const TextEntryFields back = ParseTextEntry(text);
    EXPECT_EQ(back.text, fields.text);
    EXPECT_TRUE(back.mathCoordinates && back.bold && back.strikeout);
    EXPECT_FALSE(back.italic || back.underline);
    EXPECT_EQ(back.x, "1.5");
    EXPECT_EQ(back.faceName, "宋体");
    EXPECT_EQ(back.size, 12);
    EXPECT_EQ(back.colour, 255);

    // A comma in the text shifts every later field by one.
    EXPECT_EQ(ParseTextEntry("a,b,S,1,2,Arial,9,F,F,F,F,#000000").faceName, "2");
}

} // namespace
} // namespace mivaro
