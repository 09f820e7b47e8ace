#pragma once

namespace CLI {
class App;
}

// Each adds one subcommand, which does its work once its options are read and throws if that fails.
void AddScriptCommand(CLI::App& program);
void AddShotsCommand(CLI::App& program);
void AddPlayCommand(CLI::App& program);
void AddBenchCommand(CLI::App& program);
void AddSoakCommand(CLI::App& program);
