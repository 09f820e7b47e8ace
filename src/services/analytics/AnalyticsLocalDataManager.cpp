/*
 * Loads the stored win streak when the component is created and writes it back at the end of a
 * frame in which Save was called.
 */
#include "services/analytics/AnalyticsLocalDataManager.h"

#include "engine/scene/Fields.h"
#include "platform/Preferences.h"

#include <nlohmann/json.hpp>

REGISTER_COMPONENT(AnalyticsLocalDataManager);

void AnalyticsLocalDataManager::OnCreate()
{
    MonoSingleton::OnCreate();
    const std::string text = Preferences::Plain().GetString(PrefsKey);
    if (text.empty())
        return;
    // A record that cannot be read keeps the defaults.
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (stored.is_object() && stored.contains("successiveWinCount") && stored["successiveWinCount"].is_number_integer())
        Data.successiveWinCount = stored["successiveWinCount"].get<int>();
}

void AnalyticsLocalDataManager::OnAfterFrame()
{
    // Reads and clears the mark in one step, so a frame without a Save writes nothing.
    if (!std::exchange(isDirty, false))
        return;
    Preferences::Plain().SetString(PrefsKey, nlohmann::json{{"successiveWinCount", Data.successiveWinCount}}.dump());
}
