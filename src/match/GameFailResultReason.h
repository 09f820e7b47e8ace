#pragma once

// Why a play ended. The loss window keeps it, and the end-of-level analytics name it.
enum class GameFailResultReason { None, Clear, UserManualQuitButton, ScoreNoStar, MissionFailed, Other, ShuffleLimit };
