#pragma once

#include <functional>

class GameMain;

// The windows that the level flow opens. Until the windows exist, each hook is empty and the level goes on as if the
// player had answered at once: the start message closes, the clear window closes, and the game-over window gives up.
// A set hook receives the action that its window runs on closing (or on OK), and must call it.
struct MatchSeams final {
    using Action = std::function<void()>;

    // The start message; `onClose` starts the board intro.
    static inline std::function<void(Action onClose)> openStartMessage;
    // The clear window; `onClose` leaves the level.
    static inline std::function<void(Action onClose)> openClearPopup;
    // The game-over window; `onGiveUp` leaves the level. A continue calls GameMain::DoGameContinue instead.
    static inline std::function<void(Action onGiveUp)> openGameOver;
    // The quit confirmation; `onYes` leaves the level.
    static inline std::function<void(Action onYes)> openQuitConfirm;
    // The special offer of an index, after repeated losses.
    static inline std::function<void(int index)> openSpecialOffer;
    // The short tutorial of a level, by its index.
    static inline std::function<void(int index)> openLiteTutorial;
    // Closes every open window.
    static inline std::function<void()> closeAllPopups;
    // True while any window covers the board; touches do nothing then.
    static inline std::function<bool()> isPopupOpen;
    // The ways out of the game scene: to the lobby, a reload of the level, and back to the level editor.
    static inline std::function<void()> loadLobby;
    static inline std::function<void()> reloadGame;
    static inline std::function<void()> loadEditor;
    // Starts the level when the game scene starts without a root of its own (SceneGame); without this hook the
    // scene plays MapData::main, or else level 1.
    static inline std::function<void(GameMain& level)> startLevel;
    // Whether the level was started from the level editor.
    static inline std::function<bool()> enteredFromEditor;
};
