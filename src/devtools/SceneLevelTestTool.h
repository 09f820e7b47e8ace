#pragma once

#include "shell/scenes/SceneClass.h"

#include <string>

class InputField;

// The level test tool's start screen: a developer enters the range of levels and the game speed of an automated test
// run and starts it. The values are kept for the run; starting stamps the time and loads the server tables under the
// loading veil, which comes down when the load ends, or after ten seconds at most.
class SceneLevelTestToolStart final : public SceneClass {
public:
    static void Describe(Fields<SceneLevelTestToolStart>& f);

    static inline int TestStartLevel = 1;
    static inline int TestEndLevel = 100;
    static inline float TestTimeScale = 3.f;
    static inline int TestPlayCount = 1;
    // The label shown while a test runs.
    static inline Ref<GameObject> PrefabDoingLevelTestText;
    // Unix seconds of the local time of the last start.
    static inline double TestStartUnixTime = 0.;

    // The longest that the veil stays up for the table load.
    static constexpr float kLoadingLimitSeconds = 10.f;

    void OnStart() override;

    // Text that is not a whole number, or not a number for the time scale, gives 0.
    void OnValueChangedInputStartLevel(const std::string& text);
    void OnValueChangedInputEndLevel(const std::string& text);
    void OnValueChangedInputTimeScale(const std::string& text);
    // Refused unless 0 < start <= end and the time scale is above 0.
    void OnPressTestStart();

    Ref<InputField> InputEndLevel;
    Ref<InputField> InputStartLevel;
    Ref<InputField> InputTimeScale;
    Ref<GameObject> ObjDoingLevelTestText;

private:
    Routine HideLoadingWhenLoaded();

    static inline bool started = false;
};

// The root of the tool's play scene; it does nothing by itself.
class SceneLevelTestTool final : public SceneClass {
public:
    static void Describe(Fields<SceneLevelTestTool>& f);
};
