#pragma once

#include "shell/MonoSingleton.h"

#include <string_view>

// The analytics facts kept between runs.
struct AnalyticsLocalData {
    int successiveWinCount = 0;
};

// Keeps AnalyticsLocalData as JSON text under one preference key. Save only marks it; the record is written after
// the frame, so that several changes in one frame cost one write.
class AnalyticsLocalDataManager final : public MonoSingleton<AnalyticsLocalDataManager> {
public:
    static constexpr std::string_view PrefsKey = "Analytics";

    void OnCreate() override;
    void OnAfterFrame() override;
    void Save() { isDirty = true; }

    AnalyticsLocalData Data;

private:
    bool isDirty = false;
};
