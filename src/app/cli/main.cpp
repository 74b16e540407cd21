/*
 * Runs the command-line tool, passing every word after the program name to RunCli.
 */
#include "app/cli/CliCommands.h"

#include <iostream>

int main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    mivaro::cli::Arguments args(argv + 1, argv + argc);
    return mivaro::cli::RunCli(args, std::cout, std::cerr);
}
