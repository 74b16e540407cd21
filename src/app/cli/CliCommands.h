#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace mivaro::cli {

// Exit codes shared by every command.
enum ExitCode : int {
    ExitOk = 0,
    ExitFailure = 1, // a file could not be read or written, or is malformed
    ExitUsage = 2,
};

using Arguments = std::vector<std::string>;

// Each command receives the words after its name.
int RunDump(const Arguments& args, std::ostream& out, std::ostream& err);
int RunBuild(const Arguments& args, std::ostream& out, std::ostream& err);
int RunEval(const Arguments& args, std::ostream& out, std::ostream& err);
int RunRender(const Arguments& args, std::ostream& out, std::ostream& err);
int RunAnalyze(const Arguments& args, std::ostream& out, std::ostream& err);
int RunCheck(const Arguments& args, std::ostream& out, std::ostream& err);

// Each command's usage with every option it takes, as its usage errors and `--help` print it.
extern const char* const DumpUsage;
extern const char* const BuildUsage;
extern const char* const EvalUsage;
extern const char* const RenderUsage;
extern const char* const AnalyzeUsage;
extern const char* const CheckUsage;

// Dispatches on the first word; prints the usage on a missing or unknown command, and the usage
// of every command on --help.
int RunCli(const Arguments& args, std::ostream& out, std::ostream& err);

} // namespace mivaro::cli
