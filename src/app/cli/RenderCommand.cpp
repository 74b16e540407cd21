#include "app/cli/CliCommands.h"

#include <ostream>

namespace mivaro::cli {

int RunRender(const Arguments&, std::ostream&, std::ostream& err) {
    err << "mivaro-cli: render is not available yet\n";
    return ExitUsage;
}

} // namespace mivaro::cli
