#pragma once

// The scenes of the game, numbered as the rest of the game stores and compares them. None is before the first scene.
enum class SceneType { None = -1, FirstLoad = 0, Title = 1, Lobby = 2, Game = 3, MapTool = 4, LevelTestTool = 5 };
