/*
 * Builds a binary document or template from JSON: one input path and an --out path are taken from
 * the arguments, the JSON is parsed by DocumentFromJson, serialized with the GB18030 codec and
 * written atomically. Each failure prints one line on err.
 */
#include "app/cli/CliCommands.h"
#include "app/cli/CliSupport.h"
#include "app/cli/DocumentJson.h"
#include "platform/Gb18030Codec.h"

#include <ostream>

namespace mivaro::cli {

const char* const BuildUsage = "usage: mivaro-cli build JSON_FILE --out FILE\n";

int RunBuild(const Arguments& args, std::ostream&, std::ostream& err) {
    std::string input;
    std::string output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Any other word, such as a second input, a repeated or valueless --out, or an option,
        // clears the input so the usage check below refuses the line.
        if (args[i] == "--out" && i + 1 < args.size() && output.empty()) {
            output = args[++i];
        } else if (!args[i].empty() && args[i][0] != '-' && input.empty()) {
            input = args[i];
        } else {
            input.clear();
            break;
        }
    }
    if (input.empty() || output.empty()) {
        err << BuildUsage;
        return ExitUsage;
    }

    const std::optional<std::string> text = ReadInputFile(input, err, MostDocumentBytes);
    if (!text)
        return ExitFailure;
    auto result = DocumentFromJson(*text);
    if (const std::string* problem = std::get_if<std::string>(&result)) {
        ReportFileError(err, input, *problem);
        return ExitFailure;
    }
    const JsonDocument& built = std::get<JsonDocument>(result);
    const std::string bytes = SerializeDocument(built.document, built.kind, Gb18030Codec());
    // An empty result means some text has no GB18030 form; it is reported against the output path.
    if (bytes.empty()) {
        ReportFileError(err, output,
                        "cannot write the file: its texts cannot be converted to GB18030");
        return ExitFailure;
    }
    return WriteOutputFile(output, bytes, err) ? ExitOk : ExitFailure;
}

} // namespace mivaro::cli
