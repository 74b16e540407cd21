#pragma once

#include "app/cli/CliCommands.h"

#include <sstream>
#include <string>

namespace mivaro::testing {

// What one in-process run of mivaro-cli printed and returned.
struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

inline CliRun RunCliInProcess(const cli::Arguments& args) {
    std::ostringstream out, err;
    const int code = cli::RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace mivaro::testing
