#pragma once

#include "drive/PlayOptions.h"
#include "drive/PlayRecord.h"

// Plays one level with one seed in this process, from the level's start to its result, through pointer events only,
// and says how it went. The game keeps static state, so each play needs a process of its own.
PlayRecord PlayLevel(const PlayOptions& options, const PlayTask& task);
