#include "drive/BenchFigures.h"
#include "drive/Commands.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

void AddBenchCommand(CLI::App& program)
{
    CLI::App* const command =
        program.add_subcommand("bench", "Measures the game's speed and memory and prints one JSON object");
    command->callback([] { fmt::print("{}\n", MeasureBenchFigures().dump()); });
}
