// `mivaro-cli --help` names every option of every command: each option a command's source
// compares a word with is in the help, so a new option cannot be left out of it.
#include "support/CliRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace mivaro::testing {
namespace {

// The options that `file` of src/app/cli compares command-line words with.
std::set<std::string> OptionsIn(const std::string& file) {
    std::ifstream in(std::string(MIVARO_SOURCE_DIR "/src/app/cli/") + file);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    std::set<std::string> options;
    const std::string compared = "== \"--";
    for (std::size_t at = source.find(compared); at != std::string::npos;
         at = source.find(compared, at + 1)) {
        const std::size_t from = at + compared.size() - 2;
        const std::size_t to = source.find('"', from);
        options.insert(source.substr(from, to - from));
    }
    return options;
}

TEST(CliHelp, ListsEveryOptionOfEveryCommand) {
    const CliRun help = RunCliInProcess({"--help"});
    ASSERT_EQ(help.exitCode, cli::ExitOk);
    EXPECT_EQ(help.err, "");
    for (const char* command : {"dump", "build", "eval", "render", "analyze", "check"})
        EXPECT_NE(help.out.find(std::string("usage: mivaro-cli ") + command), std::string::npos)
            << command;
    int found = 0;
    for (const char* file : {"BuildCommand.cpp", "EvalCommand.cpp", "RenderCommand.cpp",
                             "AnalyzeCommand.cpp", "CheckCommand.cpp"}) {
        for (const std::string& option : OptionsIn(file)) {
            ++found;
            if (option != "--help") {
                EXPECT_NE(help.out.find(option), std::string::npos) << option << " of " << file;
            }
        }
    }
    EXPECT_GE(found, 30) << "the commands' sources were not read";

    const CliRun bare = RunCliInProcess({});
    EXPECT_EQ(bare.exitCode, cli::ExitUsage);
    EXPECT_EQ(bare.out, "");
}

} // namespace
} // namespace mivaro::testing
