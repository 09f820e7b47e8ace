#pragma once

// How the last level play ended; the lobby reads it on its return and puts Failed back to NonPlay.
enum class LastGamePlayStatus { NonPlay, Cleared, Failed, Canceled };
