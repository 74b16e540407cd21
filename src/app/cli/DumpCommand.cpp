#include "app/cli/CliCommands.h"

#include <ostream>

namespace mivaro::cli {

int RunDump(const Arguments&, std::ostream&, std::ostream& err) {
    err << "mivaro-cli: dump is not available yet\n";
    return ExitUsage;
}

} // namespace mivaro::cli
