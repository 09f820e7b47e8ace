/*
 * Runs the form that sets the level range and speed of a test run, and loads the tables for it.
 * Each edit is parsed into a static value, which outlives the screen and is shown again on the
 * next visit. The start button checks these values, stamps the time, raises the veil and starts
 * the load, while a routine polls the load's flag once a frame to lower the veil. An unreadable
 * entry becomes 0, which the start check refuses.
 */
#include "devtools/SceneLevelTestTool.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/widgets/InputField.h"
#include "playerdata/tables/GameDataLoadManager.h"
#include "shell/Utils.h"
#include "shell/ui/UIManager.h"

#include <fmt/core.h>

#include <charconv>

REGISTER_COMPONENT(SceneLevelTestToolStart);
REGISTER_COMPONENT(SceneLevelTestTool);

namespace {

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // For " 42 " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The whole text must be the number, else 0.
template <class Number>
Number ParseOrZero(std::string_view text)
{
    text = Trimmed(text);
    // from_chars does not accept a leading plus sign, so "+5" is cut to "5" first.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "12a" parsing stops before the "a", so the end does not match and the result is 0. A
    // number too large for the type sets the error and also gives 0.
    return text.empty() || error != std::errc{} || end != text.data() + text.size() ? Number{} : value;
}

void Show(const Ref<InputField>& field, const std::string& text)
{
    // Without notification, so filling a field does not run the handler that parses it.
    if (field)
        field->SetTextWithoutNotify(text);
}

} // namespace

void SceneLevelTestToolStart::Describe(Fields<SceneLevelTestToolStart>& f)
{
    f.Base<SceneClass>();
    f.Field("InputEndLevel", &SceneLevelTestToolStart::InputEndLevel);
    f.Field("InputStartLevel", &SceneLevelTestToolStart::InputStartLevel);
    f.Field("InputTimeScale", &SceneLevelTestToolStart::InputTimeScale);
    f.Field("ObjDoingLevelTestText", &SceneLevelTestToolStart::ObjDoingLevelTestText);
    f.Operation("OnValueChangedInputStartLevel", &SceneLevelTestToolStart::OnValueChangedInputStartLevel);
    f.Operation("OnValueChangedInputEndLevel", &SceneLevelTestToolStart::OnValueChangedInputEndLevel);
    f.Operation("OnValueChangedInputTimeScale", &SceneLevelTestToolStart::OnValueChangedInputTimeScale);
    f.Operation("OnPressTestStart", &SceneLevelTestToolStart::OnPressTestStart);
}

void SceneLevelTestToolStart::OnStart()
{
    // Holds only for the first start in the program's run; later screens leave the play count and
    // the label alone.
    if (!std::exchange(started, true)) {
        TestPlayCount = 1;
        PrefabDoingLevelTestText = ObjDoingLevelTestText;
    }
    // A screen shown again shows what it keeps.
    Show(InputStartLevel, std::to_string(TestStartLevel));
    Show(InputEndLevel, std::to_string(TestEndLevel));
    Show(InputTimeScale, fmt::format("{}", TestTimeScale));
}

void SceneLevelTestToolStart::OnValueChangedInputStartLevel(const std::string& text)
{
    TestStartLevel = ParseOrZero<int>(text);
}

void SceneLevelTestToolStart::OnValueChangedInputEndLevel(const std::string& text)
{
    TestEndLevel = ParseOrZero<int>(text);
}

void SceneLevelTestToolStart::OnValueChangedInputTimeScale(const std::string& text)
{
    TestTimeScale = ParseOrZero<float>(text);
}

void SceneLevelTestToolStart::OnPressTestStart()
{
    // Written as a negated comparison so that NaN, which from_chars can read from text, is refused
    // too.
    if (TestStartLevel <= 0 || TestEndLevel < TestStartLevel || !(TestTimeScale > 0.f))
        return;
    TestStartUnixTime = Utils::ConvertToTimestampDouble(Clock::Now());
    UIManager::Instance()->ShowLoading();
    // Cleared before the load starts, or a flag left from an earlier load would end the wait at
    // once.
    GameDataLoadManager::IsDone = false;
    GameDataLoadManager::Instance()->StartLoadData();
    StartRoutine(HideLoadingWhenLoaded());
}

Routine SceneLevelTestToolStart::HideLoadingWhenLoaded()
{
    // Counts unscaled time, so the game speed does not change the limit. Reaching the limit lowers
    // the veil but does not stop the load.
    for (float waited = 0.f; !GameDataLoadManager::IsDone && waited < kLoadingLimitSeconds;
         waited += Time::UnscaledDelta())
        co_await NextFrame{};
    UIManager::Instance()->HideLoading();
}

void SceneLevelTestTool::Describe(Fields<SceneLevelTestTool>& f)
{
    f.Base<SceneClass>();
}
