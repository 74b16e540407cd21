/*
 * Tests ChooseLanguage, TakeLanguageOption and FillText. ChooseLanguage checks the command line
 * first, then the remembered value, then LC_ALL, LC_MESSAGES and LANG. An empty source counts as
 * unset, and a remembered value other than en or zh is passed over. A locale picks English only
 * when it begins with lower-case en; every other tested locale, and no source at all, gives
 * Chinese.
 */
#include "shell/LanguageChoice.h"

#include "platform/TranslatableText.h"

#include <gtest/gtest.h>
#include <ostream>

namespace mivaro {
namespace {

// Short aliases keep each table row on one line.
constexpr InterfaceLanguage En = InterfaceLanguage::English;
constexpr InterfaceLanguage Zh = InterfaceLanguage::Chinese;

struct ChoiceCase {
    const char* name;
    LanguageSources sources; // commandLine, remembered, LC_ALL, LC_MESSAGES, LANG
    InterfaceLanguage expected;
};
// A case shows as its name in test names and messages, not as its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

const ChoiceCase ChoiceCases[] = {
    {"nothing set", {}, Zh},
    {"LANG English", {"", "", "", "", "en_GB.UTF-8"}, En},
    {"LANG Chinese", {"", "", "", "", "zh_CN.UTF-8"}, Zh},
    {"LANG C", {"", "", "", "", "C.UTF-8"}, Zh},
    {"LANG German", {"", "", "", "", "de_DE.UTF-8"}, Zh},
    {"bare en", {"", "", "", "", "en"}, En},
    {"upper-case EN is not en", {"", "", "", "", "EN_US"}, Zh},
    {"LC_MESSAGES before LANG", {"", "", "", "en_US.UTF-8", "zh_CN.UTF-8"}, En},
    {"LC_MESSAGES Chinese over English LANG", {"", "", "", "zh_CN.UTF-8", "en_US.UTF-8"}, Zh},
    {"LC_ALL before LC_MESSAGES", {"", "", "zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, Zh},
    {"LC_ALL English", {"", "", "en_US.UTF-8", "zh_CN.UTF-8", ""}, En},
    {"empty LC_ALL is unset", {"", "", "", "", "en_AU.UTF-8"}, En},
    {"remembered over locale", {"", "zh", "en_US.UTF-8", "", ""}, Zh},
    {"remembered English over Chinese locale", {"", "en", "", "", "zh_CN.UTF-8"}, En},
    {"command line over remembered", {"en", "zh", "", "", ""}, En},
    {"command line Chinese over everything", {"zh", "en", "en_US", "en_US", "en_US"}, Zh},
    {"unknown remembered value falls through", {"", "fr", "", "", "en_US.UTF-8"}, En},
};

class ChooseLanguageTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseLanguageTest, StrongestSourceDecides) {
    EXPECT_EQ(ChooseLanguage(GetParam().sources), GetParam().expected);
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_';
// for example, "LANG C" becomes LANG_C. The cast keeps std::isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Sources, ChooseLanguageTest, ::testing::ValuesIn(ChoiceCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string code;
    bool valid;
    std::vector<std::string> left;
};

// The option and its value are removed wherever they stand, whether given separately or joined
// with '='. An unknown code is still removed and reported, but marked invalid. A missing or empty
// value gives an empty, invalid code.
TEST(TakeLanguageOptionTest, TakesTheOptionAndLeavesTheDocument) {
    const OptionCase cases[] = {
        {"absent", {"a.mvr"}, "", true, {"a.mvr"}},
        {"separate value", {"--lang", "en", "a.mvr"}, "en", true, {"a.mvr"}},
        {"after the document", {"a.mvr", "--lang", "zh"}, "zh", true, {"a.mvr"}},
        {"joined value", {"--lang=en"}, "en", true, {}},
        {"unknown value", {"--lang", "fr", "a.mvr"}, "fr", false, {"a.mvr"}},
        {"missing value", {"--lang"}, "", false, {}},
        {"empty joined value", {"--lang="}, "", false, {}},
    };
    for (const OptionCase& row : cases) {
        std::vector<std::string> arguments = row.arguments;
        const LanguageOption taken = TakeLanguageOption(arguments);
        EXPECT_EQ(taken.code, row.code) << row.name;
        EXPECT_EQ(taken.valid, row.valid) << row.name;
        EXPECT_EQ(arguments, row.left) << row.name;
    }
}

// Substitution is a single pass over the text, so placeholders inside a value are not expanded
// again.
TEST(FillTextTest, ReplacesNumberedPlaceholdersOnce) {
    EXPECT_EQ(FillText("%1=%2", {"a", "1"}), "a=1");
    EXPECT_EQ(FillText("%2 before %1", {"a", "b"}), "b before a");
    // A value that holds a placeholder stays as it is.
    EXPECT_EQ(FillText("%1 and %2", {"%2", "x"}), "%2 and x");
    // Placeholders without a value, and a lone percent sign, stay.
    EXPECT_EQ(FillText("%1 %3 100%", {"a"}), "a %3 100%");
}

} // namespace
} // namespace mivaro
