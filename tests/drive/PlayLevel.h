#pragma once

#include "drive/PlayOptions.h"
#include "drive/PlayRecord.h"

class DrivenGame;

// Puts the level of a task into the tables: all of the tables given or shipped, or the one level that a file or the
// generator holds, under the task's number. Throws when it cannot be read.
void LoadPlayLevel(const PlayOptions& options, const PlayTask& task);

// Starts a level of the tables in the game, from a level made for it; the decided board stays, with no window or
// scene after the result.
void StartPlayLevel(DrivenGame& game, int level);

// Plays one level with one seed in this process, from the level's start to its result, through pointer events only,
// and says how it went. The game keeps static state, so each play needs a process of its own.
PlayRecord PlayLevel(const PlayOptions& options, const PlayTask& task);
