#pragma once

#include "drive/Script.h"

#include <cstdint>

class DrivenGame;

struct StepContext {
    DrivenGame& game;
    // The files that a script names lie beside it.
    std::filesystem::path scriptFolder;
    // The seed of all chance, which the automated player also takes.
    std::uint64_t seed = 1;
};

// Does what one line says. Throws, with the reason, when the line is wrong or its step fails.
void RunStep(const StepContext& context, Words words);

// The script language, for the help.
std::string DescribeSteps();
