#include "app/cli/CliCommands.h"

#include <ostream>

namespace mivaro::cli {

int RunEval(const Arguments&, std::ostream&, std::ostream& err) {
    err << "mivaro-cli: eval is not available yet\n";
    return ExitUsage;
}

} // namespace mivaro::cli
