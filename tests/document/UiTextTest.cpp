// The core's texts for the user: the Chinese comes out as it always did, and a translation
// gets the same values in its own places.
#include "document/UiText.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>

namespace mivaro {
namespace {

// Each %n, counted from 1, takes the nth argument in one left-to-right pass. An inserted value is
// not scanned again, so the "%2" inside an argument stays as typed. A marker without a value
// stays, and so does a percent sign that is not followed by a digit from 1 up.
TEST(UiText, ValuesGoInPlaceOfTheMarkersInOnePass) {
    const struct {
        const char* name;
        const char* pattern;
        std::vector<std::string> arguments;
        std::string expected;
    } rows[] = {
        {"no markers", "abc", {"x"}, "abc"},
        {"in order", "“%1”读作 %2。", {"1x", "1"}, "“1x”读作 1。"},
        {"out of order", "%2 after %1", {"a", "b"}, "b after a"},
        {"twice", "%1-%1", {"a"}, "a-a"},
        {"a value's own marker stays as typed", "[%1][%2]", {"%2", "b"}, "[%2][b]"},
        {"a marker without a value stays", "%1 %3", {"a"}, "a %3"},
        {"a percent sign that is no marker", "100% of %1", {"x"}, "100% of x"},
        {"a percent sign at the end", "%1%", {"x"}, "x%"},
        {"%0 is no marker", "%0%1", {"x"}, "%0x"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SubstituteArguments(row.pattern, row.arguments), row.expected) << row.name;
}

TEST(UiText, ChineseIsTheSourceWithItsValuesNestedTextsAndJoinedParts) {
    // A default UiText renders as empty and reports itself empty.
    EXPECT_EQ(UiText().chinese(), "");
    EXPECT_TRUE(UiText().empty());
    // Verbatim text is never substituted, so its own marker survives.
    EXPECT_EQ(UiText::Verbatim("%1 as typed").chinese(), "%1 as typed");
    const UiText inner = MakeUiText("Test", "未知的名称“%1”，按 0 计算。", std::string("ab"));
    EXPECT_EQ(inner.chinese(), "未知的名称“ab”，按 0 计算。");
    // An argument that is itself a UiText is substituted with its own already substituted text.
    EXPECT_EQ(MakeUiText("Test", "x：%1", inner).chinese(), "x：未知的名称“ab”，按 0 计算。");
    // Joined concatenates its parts with no separator of its own; the separator here is a part in
    // its own right.
    const UiText list =
        UiText::Joined({UiText::Verbatim("1"), UiText("Test", "、"), UiText::Verbatim("[2,3]")});
    EXPECT_EQ(list.chinese(), "1、[2,3]");
    EXPECT_FALSE(list.empty());
}

TEST(UiText, ATranslatorWordsEverySourceTextAndLeavesValuesAlone) {
    const std::map<std::pair<std::string, std::string>, std::string> english = {
        {{"Test", "x：%1"}, "x: %1"},
        {{"Test", "未知的名称“%1”，按 0 计算。"}, "Unknown name “%1”, so 0 is used."},
        {{"Test", "、"}, ", "},
    };
    int lookups = 0;
    // Counts each lookup and falls back to the source text when the map has no entry for the
    // context and source.
    const UiTranslator translate = [&](const char* context, const char* source) {
        ++lookups;
        const auto found = english.find({context, source});
        return found == english.end() ? std::string(source) : found->second;
    };
    // The inner argument "、" is a plain string and so is a value, not a source text: it is never
    // looked up, and it appears untranslated. Only the two patterns are looked up, which gives the
    // count of 2.
    const UiText message =
        MakeUiText("Test", "x：%1", MakeUiText("Test", "未知的名称“%1”，按 0 计算。", "、"));
    EXPECT_EQ(message.render(translate), "x: Unknown name “、”, so 0 is used.");
    EXPECT_EQ(lookups, 2);
    const UiText list = UiText::Joined({UiText::Verbatim("1"), UiText("Test", "、"),
                                        UiText::Verbatim("2"), UiText("Other", "、")});
    // The key includes the context, so the part with the "Other" context keeps its source text.
    EXPECT_EQ(list.render(translate), "1, 2、");
}

} // namespace
} // namespace mivaro
