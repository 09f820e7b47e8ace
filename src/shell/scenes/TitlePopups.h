#pragma once

#include "engine/core/Callback.h"

// The windows that the title opens: the forced update, which nothing closes, and the lost connection, whose close and
// OK both retry.
struct TitlePopups final {
    static void OpenForceUpdate();
    static void OpenConnectionLost(Callback<> retry);
};
