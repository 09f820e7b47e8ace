#pragma once

#include <utility>
#include <vector>

// The tuning of the refill's colour choice. There is one instance for the whole run; the server's options overwrite it.
class IngameSettings final {
public:
    static IngameSettings& Instance();

    static bool IsAutoRelevance() { return Instance().isAutoRelevance; }
    static void SetIsAutoRelevance(bool value) { Instance().isAutoRelevance = value; }
    // The weights of the tuned draw with up to four colours in play, and with five or more.
    static const std::vector<float>& RandomColorInc() { return Instance().randomColorInc; }
    static void SetRandomColorInc(std::vector<float> value) { Instance().randomColorInc = std::move(value); }
    static const std::vector<float>& Random5ColorInc() { return Instance().random5ColorInc; }
    static void SetRandom5ColorInc(std::vector<float> value) { Instance().random5ColorInc = std::move(value); }
    // Tuning applies while the share of moves left lies between these two, the upper one first.
    static const std::vector<float>& Relevance_MovePer() { return Instance().relevance_MovePer; }
    static void SetRelevance_MovePer(std::vector<float> value) { Instance().relevance_MovePer = std::move(value); }
    // Tuning applies while at least this share of the goals is open.
    static float Relevance_MissionPer() { return Instance().relevance_MissionPer; }
    static void SetRelevance_MissionPer(float value) { Instance().relevance_MissionPer = value; }
    // Tuning applies while the board holds at most this many specials.
    static int SpecialBlock_LimitCount() { return Instance().limitSpecialCount; }
    static void SetSpecialBlock_LimitCount(int value) { Instance().limitSpecialCount = value; }
    // Whether the last colour came from the tuned weights.
    static bool IsAutoRelevanceAction() { return Instance().isAutoRelevanceAction; }
    static void SetIsAutoRelevanceAction(bool value) { Instance().isAutoRelevanceAction = value; }

    // The even weights that a settings editor starts from; they differ from the shipped defaults below.
    void Reset();
    // The settings live in memory only; there is nothing to write.
    void WriteSettingsToFile() {}

private:
    bool isAutoRelevance = false;
    std::vector<float> randomColorInc{30, 60, 90, 100};
    std::vector<float> random5ColorInc{30, 30, 20, 20, 10};
    std::vector<float> relevance_MovePer{0.7f, 0.3f};
    float relevance_MissionPer = 0.5f;
    int limitSpecialCount = 3;
    bool isAutoRelevanceAction = false;
};
