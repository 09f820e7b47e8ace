#pragma once

#include <functional>

// The few calls that the table check makes to the scenes above it. Their owner sets them at start-up; until then the
// lobby counts as shown, since only the lobby asks for a re-check.
struct TableSeams {
    static TableSeams& Instance()
    {
        static TableSeams seams;
        return seams;
    }

    std::function<bool()> isLobbyScene = [] { return true; };
};
