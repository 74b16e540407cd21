/*
 * Checks the serialiser and parser of the binary document format on their own, without files. The
 * tests cover a round trip of every field, the exact byte layout of a small document against a
 * hand encoder, the magic and kind letter, every truncation, counts too large for the bytes, and a
 * codec that cannot convert. A file starts with "MVR", a kind letter and a zero byte. The settings
 * follow in a fixed order, with zero-terminated texts in the codec's encoding and little-endian
 * numbers, and the file ends with three counted lists.
 */
#include "files/DocumentFormat.h"

#include "platform/Gb18030Codec.h"

#include <cstring>
#include <gtest/gtest.h>

namespace mivaro {
namespace {

// One GB18030 codec is shared by every test here.
const Gb18030Codec codec;

// A document that uses every field with values unlike the defaults.
Document RichDocument() {
    // Every field gets a non-default value. Chinese text exercises the codec, and there is an
    // empty record entry, a variable with an empty name and -1e300. Each Tavel slot i holds i·1.5
    // − 3, giving −3, −1.5, 0 and onward, so a slot written in the wrong place would show.
    Document d = DefaultDocument();
    DocumentSettings& s = d.settings;
    s.axisAngle = {30.5, -12.25};
    s.origin = {-10.5, 7.0};
    s.unitSize = {40, 25};
    s.colours = {255, 16777215, 65280, 16711680, 123456};
    s.margins = {1, 2, 3, 4};
    s.sizes = {2, 3, 4, 9};
    s.parameterName = "θ参";
    s.drawAxis = {true, false};
    s.tickSpan = {0.5, 0.1};
    s.labelSpan = {2, 0};
    s.drawArrow = {false, true};
    s.eraseOnRedraw = true;
    s.axisLabel = {"横轴", ""};
    s.labelFont[0] = {0, false, true, true, false, 14, "宋体"};
    s.labelFont[1] = {0, true, false, false, true, 8, "Arial"};
    d.record.append({"2*x^2-3", EntryType::Function, FormulaForm::Normal, "[-3,3]", 0.0f});
    d.record.append({"cos(t);sin(t)", EntryType::Parametric, FormulaForm::Normal, "(0,100)", 0.1f});
    d.record.append(
        {"TEXT(10,20,#FF0000,宋体,12,你好)", EntryType::Text, FormulaForm::None, "", 0.0f});
    d.record.append({"", EntryType::None, FormulaForm::None, "", 0.0f});
    d.variables.append({"k", 2.5});
    d.variables.append({"", -1e300});
    TavelColumn column{4, {}};
    for (std::size_t i = 0; i < TavelSlotCount; ++i)
        column.coefficients[i] = static_cast<double>(i) * 1.5 - 3.0;
    d.tavel.append(column);
    return d;
}

// Both kinds must parse back to the same kind and to a document equal to the original.
TEST(DocumentFormat, RoundTripRestoresEveryField) {
    const Document original = RichDocument();
    for (DocumentKind kind : {DocumentKind::Document, DocumentKind::Template}) {
        const ParsedDocument parsed =
            ParseDocumentBytes(SerializeDocument(original, kind, codec), codec);
        ASSERT_EQ(parsed.status, ParseStatus::Ok);
        EXPECT_EQ(parsed.kind, kind);
        EXPECT_EQ(parsed.document, original);
    }
}

// Hand-built little-endian encoders, independent of the writer under test.
struct Bytes {
    // Each encoder appends bytes lowest first by shifting, so the expected data is little-endian
    // on any host. text() adds the terminating zero.
    std::string data;
    Bytes& text(const std::string& encoded) {
        data += encoded;
        data.push_back('\0');
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // memcpy gives the IEEE bits. For example, 1.5 has the bits 0x3FF8000000000000, which are
    // appended as 00 00 00 00 00 00 F8 3F.
    Bytes& f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            data.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& f32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        return *this;
    }
};

// A small document is compared against the hand-built bytes field by field, so any change of
// order, width or encoding shows.
TEST(DocumentFormat, ByteLayoutOfASmallDocument) {
    Document d = DefaultDocument();
    d.settings.drawArrow = {true, false};
    d.settings.labelFont[0].strikeout = true; // must land before underline
    d.settings.axisLabel = {"甲", "y"};
    d.record.append({"x", EntryType::Function, FormulaForm::Tavel, "[0,1]", 0.25f});
    d.variables.append({"a", 1.5});
    d.tavel.append({1, {7.0}});

    Bytes expected;
    expected.text("MVRT");
    expected.f64(0).f64(0);                             // axisAngle
    expected.f64(0).f64(0);                             // origin
    expected.i32(20).i32(20);                           // unitSize
    expected.i32(0).i32(16777215).i32(0).i32(0).i32(0); // colours
    expected.i32(5).i32(5).i32(5).i32(5);               // margins
    expected.i32(1).i32(1).i32(1).i32(5);               // sizes
    expected.text("t");                                 // parameterName
    expected.i32(1).i32(1);                             // drawAxis
    expected.f64(1).f64(1);                             // tickSpan
    expected.i32(1).i32(1);                             // labelSpan
    expected.i32(1).i32(0).i32(1).i32(0);               // drawArrow, twice
    expected.i32(0);                                    // eraseOnRedraw
    expected.text("\xBC\xD7").text("y");                // axisLabel, "甲" in GBK
    // The four integers after the size 12 are the font's flags. Font 0's third flag is 1 here
    // because of its strikeout, and font 1 has 0 there.
    expected.text("Times New Roman").i32(12).i32(1).i32(1).i32(1).i32(0);
    expected.text("Times New Roman").i32(12).i32(1).i32(1).i32(0).i32(0);
    // The record is a count of 1, then the entry type as 1, the Tavel form as 2, the text, the
    // range and a 4-byte float.
    expected.i32(1).i32(1).i32(2).text("x").text("[0,1]").f32(0.25f); // record
    expected.i32(1).text("a").f64(1.5);                               // variables
    // The Tavel data is a count of 1, then the column's entry number 1, then slot 0 holding 7. The
    // loop below adds the other 19 slots as zeros.
    expected.i32(1).i32(1).f64(7.0);                                  // Tavel data
    for (int i = 1; i < 20; ++i)
        expected.f64(0);

    // The Template kind writes the letter T after "MVR".
    EXPECT_EQ(SerializeDocument(d, DocumentKind::Template, codec), expected.data);
}

// body is everything after the five-byte head. Only "MVR" is required: any letter other than T, or
// a T without its zero byte, reads as a document. Fewer than three bytes is BadMagic, while "MVR"
// alone is Malformed.
TEST(DocumentFormat, MagicAndKindLetter) {
    const std::string body =
        SerializeDocument(DefaultDocument(), DocumentKind::Document, codec).substr(5);
    struct Case {
        const char* reason;
        std::string head;
        ParseStatus status;
        DocumentKind kind;
    };
    const Case cases[] = {
        {"document", std::string("MVRD\0", 5), ParseStatus::Ok, DocumentKind::Document},
        {"template", std::string("MVRT\0", 5), ParseStatus::Ok, DocumentKind::Template},
        {"other letter is a document", std::string("MVRX\0", 5), ParseStatus::Ok,
         DocumentKind::Document},
        {"T without its zero is a document", "MVRTT", ParseStatus::Ok, DocumentKind::Document},
        {"lower case magic", std::string("mvrD\0", 5), ParseStatus::BadMagic,
         DocumentKind::Document},
        {"wrong magic", std::string("MVXD\0", 5), ParseStatus::BadMagic, DocumentKind::Document},
    };
    for (const Case& c : cases) {
        const ParsedDocument parsed = ParseDocumentBytes(c.head + body, codec);
        EXPECT_EQ(parsed.status, c.status) << c.reason;
        if (c.status == ParseStatus::Ok) {
            EXPECT_EQ(parsed.kind, c.kind) << c.reason;
        }
    }
    EXPECT_EQ(ParseDocumentBytes("", codec).status, ParseStatus::BadMagic);
    EXPECT_EQ(ParseDocumentBytes("MV", codec).status, ParseStatus::BadMagic);
    EXPECT_EQ(ParseDocumentBytes("MVR", codec).status, ParseStatus::Malformed);
}

// Cuts start at 3 because shorter texts fail the magic check. Every length up to one byte short
// must be Malformed.
TEST(DocumentFormat, EveryTruncationIsMalformed) {
    const std::string bytes = SerializeDocument(RichDocument(), DocumentKind::Document, codec);
    for (std::size_t length = 3; length < bytes.size(); ++length) {
        // An exact-size copy lets the address sanitizer catch any read past the end.
        const std::vector<char> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        EXPECT_EQ(ParseDocumentBytes(std::string_view(cut.data(), cut.size()), codec).status,
                  ParseStatus::Malformed)
            << "cut at " << length;
    }
}

TEST(DocumentFormat, RefusesCountsTheFileCannotHold) {
    std::string bytes = SerializeDocument(DefaultDocument(), DocumentKind::Document, codec);
    // The default document's three lists are empty, so the last 12 bytes are the record, variable
    // and Tavel counts at offsets 0, 4 and 8 from here.
    const std::size_t recordCountAt = bytes.size() - 12; // three empty lists at the end
    struct Case {
        const char* reason;
        std::size_t offset;
        std::int32_t count;
    };
    const Case cases[] = {
        {"2^31-1 entries", recordCountAt, 0x7FFFFFFF},
        {"negative entry count", recordCountAt, -1},
        {"a million variables", recordCountAt + 4, 1000000},
        {"one Tavel column without its values", recordCountAt + 8, 1},
    };
    // Each count is overwritten in little-endian order, so −1 becomes FF FF FF FF. Each such count
    // claims more than the remaining bytes can hold.
    for (const Case& c : cases) {
        std::string corrupt = bytes;
        for (int i = 0; i < 4; ++i)
            corrupt[c.offset + i] =
                static_cast<char>((static_cast<std::uint32_t>(c.count) >> (8 * i)) & 0xFF);
        EXPECT_EQ(ParseDocumentBytes(corrupt, codec).status, ParseStatus::Malformed) << c.reason;
    }
}

// With a codec that cannot convert, parsing gives Unconvertible and a default-constructed
// Document. Serialising gives an empty string.
TEST(DocumentFormat, ACodecThatCannotConvertFailsTheReadAndTheWrite) {
    const IconvCodec unavailable("NO-SUCH-CHARSET");
    const std::string bytes = SerializeDocument(RichDocument(), DocumentKind::Document, codec);
    const ParsedDocument parsed = ParseDocumentBytes(bytes, unavailable);
    EXPECT_EQ(parsed.status, ParseStatus::Unconvertible);
    EXPECT_EQ(parsed.document, Document());
    EXPECT_EQ(ParseDocumentBytes("MVRD", unavailable).status, ParseStatus::Malformed)
        << "ends before its first text";
    EXPECT_EQ(SerializeDocument(RichDocument(), DocumentKind::Document, unavailable), "");
}

} // namespace
} // namespace mivaro
