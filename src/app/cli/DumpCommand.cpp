/*
 * Prints a document file as JSON on standard output, after checking that exactly one file argument
 * was given and loading it with LoadDocumentFile.
 */
#include "app/cli/CliCommands.h"
#include "app/cli/CliSupport.h"
#include "app/cli/DocumentJson.h"

#include <ostream>

namespace mivaro::cli {

const char* const DumpUsage = "usage: mivaro-cli dump FILE\n";

int RunDump(const Arguments& args, std::ostream& out, std::ostream& err) {
    // A lone argument that is empty or starts with '-' is refused as a usage error.
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << DumpUsage;
        return ExitUsage;
    }
    const std::optional<ParsedDocument> parsed = LoadDocumentFile(args[0], err);
    if (!parsed)
        return ExitFailure;
    out << DocumentToJson(parsed->document, parsed->kind);
    return ExitOk;
}

} // namespace mivaro::cli
