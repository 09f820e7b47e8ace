#include "app/CommandLine.h"
#include "drive/Commands.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

int main(int argc, char** argv)
try {
    CLI::App program{"Runs Plum Vista on a virtual clock and works it through pointer and keys.", "plumvista-drive"};
    program.require_subcommand(1);
    AddScriptCommand(program);
    AddShotsCommand(program);
    AddPlayCommand(program);
    AddBenchCommand(program);
    AddSoakCommand(program);
    return ParseCommandLine(program, argc, argv).value_or(EXIT_SUCCESS);
} catch (const std::exception& error) {
    fmt::print(stderr, "plumvista-drive: {}\n", error.what());
    return EXIT_FAILURE;
}
