#pragma once

#include "drive/Script.h"

struct Finding {
    bool holds = false;
    // How things stand, for the message of a failing step.
    std::string seen;
};

// Looks at the game without changing it. Throws when the words are no condition.
Finding Examine(Words condition);

std::string DescribeConditions();
