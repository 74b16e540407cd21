#include "app/cli/CliCommands.h"

#include <ostream>

namespace mivaro::cli {

int RunBuild(const Arguments&, std::ostream&, std::ostream& err) {
    err << "mivaro-cli: build is not available yet\n";
    return ExitUsage;
}

} // namespace mivaro::cli
