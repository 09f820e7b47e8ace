#pragma once

#include "drive/Script.h"

class DrivenGame;

struct StepContext {
    DrivenGame& game;
    // The files that a script names lie beside it.
    std::filesystem::path scriptFolder;
};

// Does what one line says. Throws, with the reason, when the line is wrong or its step fails.
void RunStep(const StepContext& context, Words words);

// The script language, for the help.
std::string DescribeSteps();
