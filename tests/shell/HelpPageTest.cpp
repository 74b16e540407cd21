/*
 * Tests LocalisedHelpPagePath, which takes the run folder, whether the interface is English and an
 * existence check. The English page is chosen only for an English interface whose page exists.
 * Otherwise the Chinese path is returned, even when that file does not exist.
 */
#include "shell/RunDirectoryLayout.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace mivaro::testing {
namespace {

TEST(HelpPageTest, TheGuideFollowsTheInterfaceAndFallsBackToChinese) {
    const std::string chinese = "/run/help/index.html";
    const std::string english = "/run/help/en/index.html";
    const struct {
        const char* name;
        bool englishInterface;
        std::set<std::string> files;
        std::string expected;
    } cases[] = {
        {"chinese interface", false, {chinese, english}, chinese},
        {"english interface", true, {chinese, english}, english},
        {"english page missing", true, {chinese}, chinese},
        {"no page at all", true, {}, chinese},
        {"chinese interface, only english page", false, {english}, chinese},
    };
    for (const auto& row : cases) {
        // The existence check is passed in, so each row's set decides which pages exist.
        const auto exists = [&row](const std::string& path) { return row.files.contains(path); };
        EXPECT_EQ(LocalisedHelpPagePath("/run", row.englishInterface, exists), row.expected)
            << row.name;
    }
}

// The build lays out the run directory; both guides must be where the chooser looks.
TEST(HelpPageTest, TheRunDirectoryHoldsBothGuides) {
    const auto exists = [](const std::string& path) { return std::filesystem::exists(path); };
    const std::string runDirectory = MIVARO_RUN_DIR;
    EXPECT_EQ(LocalisedHelpPagePath(runDirectory, true, exists),
              runDirectory + "/help/en/index.html");
    // For a Chinese interface the chosen page must really exist under the run folder.
    EXPECT_TRUE(exists(LocalisedHelpPagePath(runDirectory, false, exists)));
}

} // namespace
} // namespace mivaro::testing
