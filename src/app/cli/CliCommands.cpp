/*
 * Entry point of mivaro-cli: the first word selects a command from a fixed table and the remaining
 * words go to that command's runner, while --help, -h and --version are answered here. Normal
 * output goes to out, complaints to err, and the return value is the exit code.
 */
#include "app/cli/CliCommands.h"

#include <ostream>

namespace mivaro::cli {
namespace {

struct Command {
    const char* name;
    int (*run)(const Arguments&, std::ostream&, std::ostream&);
    // A reference to the extern usage pointer, which lets the constexpr table below hold it
    // although its value is defined in another translation unit.
    const char* const& usage;
};

constexpr Command Commands[] = {
    {"dump", RunDump, DumpUsage},          {"build", RunBuild, BuildUsage},
    {"eval", RunEval, EvalUsage},          {"render", RunRender, RenderUsage},
    {"analyze", RunAnalyze, AnalyzeUsage}, {"check", RunCheck, CheckUsage},
};

constexpr const char* Usage =
    "usage: mivaro-cli COMMAND ...\n"
    "  dump FILE                         print a document or template as JSON\n"
    "  build JSON_FILE --out FILE        write a document or template from JSON\n"
    "  eval [options] [--] EXPRESSION [X...]  evaluate an expression\n"
    "  render [DOCUMENT] [options] --out OUT.bmp|OUT.png|OUT.svg|OUT.pdf  draw a picture\n"
    "  analyze FILE --entry N [--with M] | --expr TEXT ...  roots, extrema, integral\n"
    "  check FILE | --expr TEXT | --parametric 'X;Y'  what the program reads in each entry\n"
    "  --version                         print the version\n"
    "  --help                            print this and every command's options\n";

} // namespace

int RunCli(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << Usage;
        return ExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        out << Usage;
        // --help prints the overview, then every command's full usage, each after a blank line.
        for (const Command& command : Commands)
            out << '\n' << command.usage;
        return ExitOk;
    }
    if (args[0] == "--version") {
        out << "mivaro-cli " << MIVARO_VERSION << "\n";
        return ExitOk;
    }
    for (const Command& command : Commands)
        if (args[0] == command.name)
            return command.run(Arguments(args.begin() + 1, args.end()), out, err);
    err << "mivaro-cli: unknown command '" << args[0] << "'\n" << Usage;
    return ExitUsage;
}

} // namespace mivaro::cli
