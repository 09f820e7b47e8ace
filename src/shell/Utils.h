#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Ref.h"
#include "leveldata/RescueGingerManSize.h"
#include "leveldata/Side.h"
#include "platform/HttpRequest.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <string>
#include <string_view>

class Canvas;
class GameObject;

// The small helpers that every part of the game shares.
class Utils final {
public:
    // The board walks its neighbours in these orders.
    static constexpr std::array allSides{Side::Top,     Side::Bottom,   Side::Right,       Side::Left,
                                         Side::TopLeft, Side::TopRight, Side::BottomRight, Side::BottomLeft};
    static constexpr std::array straightSides{Side::Top, Side::Bottom, Side::Right, Side::Left};
    static constexpr std::array slantedSides{Side::TopLeft, Side::TopRight, Side::BottomRight, Side::BottomLeft};

    static constexpr Side MirrorSide(Side side) { return StepOf(side).mirror; }
    static constexpr int SideOffsetX(Side side) { return StepOf(side).x; }
    static constexpr int SideOffsetY(Side side) { return StepOf(side).y; }
    static constexpr Side SideHorizontal(Side side) { return BySign(SideOffsetX(side), Side::Left, Side::Right); }
    static constexpr Side SideVertical(Side side) { return BySign(SideOffsetY(side), Side::Bottom, Side::Top); }
    static constexpr bool IsDiagonalSide(Side side) { return SideOffsetX(side) != 0 && SideOffsetY(side) != 0; }

    static RescueGingerManSize GetRescueGingerManSize(int w, int h) { return FootprintOf(w, h); }
    static int GetRescueGingerManSizeWidth(RescueGingerManSize size) { return FootprintCells(size).x; }
    static int GetRescueGingerManSizeHeight(RescueGingerManSize size) { return FootprintCells(size).y; }

    // Ends once the condition has held, without a break, for more than `delay` seconds of unscaled time.
    static Routine WaitFor(std::function<bool()> condition, float delay);
    // For that long, turns the item so that its up axis points along its movement.
    static Routine LookAtTarget(Ref<GameObject> objThrowItem, float throwFlyingTime);
    // The quadratic curve from start to target, drawn towards the point between; t is clamped to 0..1.
    static Vector3 Bezier(float t, Vector3 startPos, Vector3 pointPos, Vector3 targetPos);

    // The whole number with its digits grouped as the player's language writes them: "1,234,567" in English,
    // "1.234.567" in German. A double is rounded.
    static std::string GetCurrencyNumberString(int number);
    static std::string GetCurrencyNumberString(unsigned number);
    static std::string GetCurrencyNumberString(double number);
    // The separator between those groups of three digits.
    static std::string_view GroupSeparator();
    // A text of that form read back; 0 when it is not one.
    static int ParseCurrencyNumberString(std::string_view text);
    // "59:59" when simple and under an hour, else "23:59:59" or "1d:01:01:01".
    static std::string ConvertToTimeFormatString(int time, bool enableSimple = false);
    // "23:59:59" or "1D 00H".
    static std::string ConvertToTimeFormatString2(int time);
    // The index counts UTF-16 units; one outside the text changes nothing.
    static std::string StringReplaceAt(std::string value, int index, char16_t newchar);

    // No zone is converted: a local time counts as if it were universal. The whole form saturates.
    static int ConvertToTimestamp(DateTime value);
    static double ConvertToTimestampDouble(DateTime value);
    static DateTime UnixTimeStampToDateTime(double unixTimeStamp);
    // Whole days from the midnight that began startDate's day.
    static int GetDurationDay(DateTime startDate, DateTime curDate);

    template <class List>
    static void Shuffle(List& list)
    {
        for (int n = static_cast<int>(std::size(list)); n > 1; --n)
            std::swap(list[Random::Rules().Range(0, n)], list[n - 1]);
    }

    // Always an object: an empty one when the text is not.
    static nlohmann::json JsonToDict(std::string_view strInputJson);
    // One field for each member that is not null; never empty.
    static HttpFields JsonToWWWForm(std::string_view strInputJson);
    static std::string GetResourcesStringFile(std::string_view fileName);

    // These do nothing for an absent object, and only the first reaches inactive children.
    static void EnableAllSpriteRenderer(Ref<GameObject> obj);
    static void DisableAllSpriteRenderer(Ref<GameObject> obj);
    static void SetLayers(Ref<GameObject> obj, Layer layer);
    static void ResetTweener(Ref<GameObject> obj);
    static void PlayChildrenParticleSystem(Ref<GameObject> obj);
    static void RestartChildrenParticleSystem(Ref<GameObject> obj);

    // The world position on the canvas that covers what the main camera shows at worldPos.
    static Vector3 WorldToUISpace(Ref<Canvas> parentCanvas, Vector3 worldPos);
    // Whether more than one element of the interface lies under the screen point.
    static bool IsUGUIHit(Vector2 screenPosition);
    static void StartVibrate();

    // Places for a crash reporter to listen in on start-up and loading. None does at present.
    template <class Value>
    static void SetCustomKeyForCrashReport(std::string_view /*key*/, const Value& /*value*/)
    {}
    static void CrashReportLog(std::string_view /*text*/) {}

    // A gzip stream of the "*.vBugSlice" files below a folder. A record is the relative path in UTF-16 and then the
    // contents, each after its little-endian 32-bit length. All four give false when they could not do their work.
    static bool CompressDirectory(const std::filesystem::path& sInDir, const std::filesystem::path& sOutFile);
    static bool CompressFile(const std::filesystem::path& sDir, std::string_view sRelativePath, std::string& stream);
    static bool DecompressToDirectory(const std::filesystem::path& sCompressedFile, const std::filesystem::path& sDir);
    // Takes one record off the stream. One that is cut short or would land outside sDir is left there.
    static bool DecompressFile(const std::filesystem::path& sDir, std::string_view& stream);

    // Major, minor and patch; a part that is missing or no integer is 0.
    static std::array<int, 3> VersionParts(std::string_view version);
    static bool IsEqualOrHighlIOSVersion(std::string_view targetVersion);
    static bool IsEqualOrHighlIOSVersion(std::string_view targetVersion, std::string operatingSystem);

private:
    struct Step {
        int x;
        int y;
        Side mirror;
    };

    static constexpr Step StepOf(Side side)
    {
        switch (side) {
        case Side::Top: return {0, 1, Side::Bottom};
        case Side::Bottom: return {0, -1, Side::Top};
        case Side::Right: return {1, 0, Side::Left};
        case Side::Left: return {-1, 0, Side::Right};
        case Side::TopRight: return {1, 1, Side::BottomLeft};
        case Side::TopLeft: return {-1, 1, Side::BottomRight};
        case Side::BottomRight: return {1, -1, Side::TopLeft};
        case Side::BottomLeft: return {-1, -1, Side::TopRight};
        default: return {0, 0, Side::Null};
        }
    }

    static constexpr Side BySign(int offset, Side negative, Side positive)
    {
        return offset < 0 ? negative : offset > 0 ? positive : Side::Null;
    }
};
