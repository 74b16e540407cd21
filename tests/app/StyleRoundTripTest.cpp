// Labels, styles and figure colours live in the entry texts: dump and build, and the document
// file, keep every one of them byte for byte.
#include "app/cli/DocumentJson.h"
#include "files/DocumentFormat.h"
#include "platform/Gb18030Codec.h"

#include <gtest/gtest.h>
#include <variant>

namespace mivaro::cli {
namespace {

// Appends entries that carry style braces, an empty colour before a width, a non-ASCII label,
// figure colour and width fields, an empty figure field and a style of letters, together with
// domains and a step, so both round trips cover each of these forms.
Document StyledDocument() {
    Document document = DefaultDocument();
    const DrawEntry entries[] = {
        {"f(x){#FF0000,2}=x^2", EntryType::Function, FormulaForm::Normal, "[-3,3]", 0.0f},
        {"速度{,3}=sin(x)", EntryType::Function, FormulaForm::Normal, "", 0.0f},
        {"c{#00A000}=3*cos(t);3*sin(t)", EntryType::Parametric, FormulaForm::Normal, "(0,7)", 0.1f},
        {"LINE(M,0,0,1,1,#FF0000,2)", EntryType::Figure, FormulaForm::None, "", 0.0f},
        {"BOX(S,0,0,2,1,T,#0000FF)", EntryType::Figure, FormulaForm::None, "", 0.0f},
        {"ELLIPSE(M,0,0,2,1,F,,7)", EntryType::Figure, FormulaForm::None, "", 0.0f},
        {"LEGEND(S,10,10)", EntryType::Figure, FormulaForm::None, "", 0.0f},
        {"g{oops}=x", EntryType::Function, FormulaForm::Normal, "", 0.0f},
    };
    for (const DrawEntry& entry : entries)
        document.record.append(entry);
    return document;
}

// The JSON result is a variant, so holds_alternative must pass before std::get, which would
// otherwise throw. ASSERT stops the test there.
TEST(StyleRoundTrip, DumpAndBuildKeepEveryPrefixAndTrailingField) {
    const Document document = StyledDocument();
    const auto built = DocumentFromJson(DocumentToJson(document, DocumentKind::Document));
    ASSERT_TRUE(std::holds_alternative<JsonDocument>(built));
    EXPECT_EQ(std::get<JsonDocument>(built).document.record, document.record);
}

// Goes through the GB18030 codec, so the non-ASCII label must survive encoding and decoding as
// well.
TEST(StyleRoundTrip, SaveAndOpenKeepEveryPrefixAndTrailingField) {
    const Document document = StyledDocument();
    const Gb18030Codec codec;
    const std::string bytes = SerializeDocument(document, DocumentKind::Document, codec);
    const ParsedDocument parsed = ParseDocumentBytes(bytes, codec);
    ASSERT_EQ(parsed.status, ParseStatus::Ok);
    EXPECT_EQ(parsed.document.record, document.record);
    // Serializing the parsed document again must give the same bytes, so a file that is saved,
    // opened and saved again does not change.
    EXPECT_EQ(SerializeDocument(parsed.document, DocumentKind::Document, codec), bytes);
}

} // namespace
} // namespace mivaro::cli
