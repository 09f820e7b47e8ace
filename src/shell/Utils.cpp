/*
 * Shared helpers for timed routines, number and time texts, dates, JSON and version comparison.
 * They keep no state of their own: results follow from the arguments, the frame clock, the device
 * and the game's resource files. Grouped numbers are written and read back with one separator,
 * chosen by the device language at each call. Text that cannot be read turns into a plain
 * fallback, such as 0 or an empty object, so callers get no error to handle.
 */
#include "shell/Utils.h"

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "platform/Device.h"
#include "platform/Utf8.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>

namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

// At least two digits, after the sign.
std::string TwoDigits(int number)
{
    // A width of two would count the minus sign as well and leave -5 as "-5", so the sign is
    // written apart and -5 becomes "-05".
    return fmt::format("{}{:02}", number < 0 ? "-" : "", std::abs(number));
}

std::string MinutesAndSeconds(int time)
{
    return TwoDigits(time / kMinute) + ":" + TwoDigits(time % kMinute);
}

std::string HoursMinutesAndSeconds(int time)
{
    return TwoDigits(time / kHour) + ":" + MinutesAndSeconds(time % kHour);
}

// How the readers of each language group the digits of a whole number; the digits themselves are the same in all.
// French takes the full no-break space, as the narrow one has no glyph in the game's font and would vanish.
std::string_view GroupSeparatorOf(SystemLanguage language)
{
    switch (language) {
    case SystemLanguage::Finnish:
    case SystemLanguage::French:
    case SystemLanguage::Polish:
    case SystemLanguage::Russian:
    case SystemLanguage::Ukrainian: return "\u00A0";
    case SystemLanguage::Dutch:
    case SystemLanguage::German:
    case SystemLanguage::Indonesian:
    case SystemLanguage::Italian:
    case SystemLanguage::Portuguese:
    case SystemLanguage::Spanish:
    case SystemLanguage::Turkish:
    case SystemLanguage::Vietnamese: return ".";
    default: return ",";
    }
}

} // namespace

Routine Utils::WaitFor(std::function<bool()> condition, float delay)
{
    // The condition is tested once a frame, and one failure puts the count back to zero. With a
    // delay of 0.5 and frames of 0.2 seconds the count goes 0.2, 0.4, 0.6 and the routine ends
    // after the third frame in a row that held. A delay of 0 still needs one such frame, because
    // the loop runs while time equals delay.
    for (float time = 0.f; time <= delay;) {
        time = condition() ? time + Time::UnscaledDelta() : 0.f;
        co_await NextFrame{};
    }
}

Routine Utils::LookAtTarget(Ref<GameObject> objThrowItem, float throwFlyingTime)
{
    // The item may be destroyed during any wait, so the reference is tested again after each one.
    // A skipped frame still adds to the elapsed time, since continue goes through the loop's
    // increment.
    for (float elapsed = 0.f; objThrowItem && elapsed < throwFlyingTime; elapsed += Time::Delta()) {
        const Vector3 before = objThrowItem->GetTransform().Position();
        co_await NextFrame{};
        // An item that stands still, as in a paused game, has no direction to turn to.
        if (!objThrowItem || Time::Delta() == 0.f || objThrowItem->GetTransform().Position() == before)
            continue;
        Transform& item = objThrowItem->GetTransform();
        const Vector3 velocity = (item.Position() - before) / Time::Delta();
        // In the item's own space its up axis is (0, 1), and atan2(x, y) measures the angle from
        // there. An item moving to its own right has ahead on the x axis, which gives 90 degrees;
        // taking that off the rotation turns the up axis onto the path.
        const Vector3 ahead = item.InverseTransformPoint(item.Position() + velocity);
        item.SetLocalRotation(item.LocalRotation() - Degrees(std::atan2(ahead.x, ahead.y)));
    }
}

Vector3 Utils::Bezier(float t, Vector3 startPos, Vector3 pointPos, Vector3 targetPos)
{
    // Blending the two legs and then the results gives the curve. At t = 0.5 the weights are a
    // quarter, a half and a quarter, so heights 0, 10 and 0 give 5: the curve bends towards the
    // middle point without reaching it.
    return Lerp(Lerp(startPos, pointPos, t), Lerp(pointPos, targetPos, t), t);
}

std::string Utils::GetCurrencyNumberString(int number)
{
    // The cast picks the double overload; without it this function would call itself. A double
    // holds each 32-bit integer exactly, so no digit is lost.
    return GetCurrencyNumberString(static_cast<double>(number));
}

std::string Utils::GetCurrencyNumberString(unsigned number)
{
    return GetCurrencyNumberString(static_cast<double>(number));
}

// Counters call this every frame. The text of a balance below a million fits into a string's own buffer in every
// language, so it allocates nothing.
std::string Utils::GetCurrencyNumberString(double number)
{
    // Rounding comes before the sign test, so -0.4 becomes zero and is written "0" and not "-0".
    const double rounded = std::round(number);
    const std::string digits = fmt::format("{:.0f}", std::abs(rounded));
    const std::string_view separator = GroupSeparator();
    std::string text;
    if (rounded < 0)
        text += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits still to come form whole groups of three. For
        // 1234567 that is before index 1, with six left, and before index 4, with three left. The
        // test on i keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return text;
}

std::string_view Utils::GroupSeparator()
{
    return GroupSeparatorOf(Device::Language());
}

int Utils::ParseCurrencyNumberString(std::string_view text)
{
    // The text must have been grouped under the language in use now: "1.234" written for German
    // gives 0 when read under English, as the dot is then no separator.
    const std::string_view separator = GroupSeparator();
    std::string digits;
    // Separators are dropped wherever they stand, without a check of the group lengths. One may be
    // several bytes long, as the no-break space is in UTF-8, so its full size is skipped.
    for (std::size_t at = 0; at < text.size();)
        if (text.substr(at).starts_with(separator)) {
            at += separator.size();
        } else {
            digits += text[at];
            ++at;
        }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops quietly at the first character that is no digit, so the end must be
    // compared too: "12a" gives 0. So does 2147483648, which is too large for an int.
    return error == std::errc{} && end == digits.data() + digits.size() ? value : 0;
}

std::string Utils::ConvertToTimeFormatString(int time, bool enableSimple)
{
    if (enableSimple && time < kHour)
        return MinutesAndSeconds(time);
    if (time < kDay)
        return HoursMinutesAndSeconds(time);
    // 90061 seconds are one day and 3661 seconds, which gives "1d:01:01:01".
    return fmt::format("{}d:{}", time / kDay, HoursMinutesAndSeconds(time % kDay));
}

std::string Utils::ConvertToTimeFormatString2(int time)
{
    // A countdown that has run past its end stays at "00:00:00".
    if (time < kDay)
        return HoursMinutesAndSeconds(std::max(time, 0));
    // Minutes and seconds are cut off, not rounded: both 90000 and 93599 give "1D 01H".
    return fmt::format("{}D {:02}H", time / kDay, time % kDay / kHour);
}

std::string Utils::StringReplaceAt(std::string value, int index, char16_t newchar)
{
    // Text that is not valid UTF-8 becomes an empty list of units, so no index fits and the text
    // comes back as it was.
    std::u16string units = Utf8::ToUtf16(value).value_or(u"");
    if (index < 0 || index >= std::ssize(units))
        return value;
    units[index] = newchar;
    // If the changed units cannot be turned back into UTF-8, the original text is returned.
    return Utf8::FromUtf16(units).value_or(std::move(value));
}

int Utils::ConvertToTimestamp(DateTime value)
{
    using Limits = std::numeric_limits<int>;
    // The clamp must come before the cast, because casting a double outside the range of int is
    // undefined. Fractions of a second are cut off.
    return static_cast<int>(std::clamp<double>(ConvertToTimestampDouble(value), Limits::min(), Limits::max()));
}

double Utils::ConvertToTimestampDouble(DateTime value)
{
    return (value - DateTime::Epoch()).TotalSeconds();
}

DateTime Utils::UnixTimeStampToDateTime(double unixTimeStamp)
{
    return DateTime::Epoch().AddSeconds(unixTimeStamp);
}

int Utils::GetDurationDay(DateTime startDate, DateTime curDate)
{
    // Only the start is moved back to midnight. From 23:00 to 01:00 the next morning counts as one
    // day, though two hours have passed.
    return (curDate - startDate.Date()).Days();
}

nlohmann::json Utils::JsonToDict(std::string_view strInputJson)
{
    // The last argument turns exceptions off; malformed text then gives a discarded value, which
    // fails the object test just as an array or a number does.
    nlohmann::json parsed = nlohmann::json::parse(strInputJson, nullptr, false);
    if (!parsed.is_object())
        return nlohmann::json::object();
    return parsed;
}

HttpFields Utils::JsonToWWWForm(std::string_view strInputJson)
{
    HttpFields form;
    // The parsed object needs a name of its own, as items() only refers to it and a temporary
    // would be gone before the loop ran.
    const nlohmann::json members = JsonToDict(strInputJson);
    // Strings are sent without quotes and other values as JSON text: {"a":"x","b":3,"c":null}
    // gives the fields a=x and b=3.
    for (const auto& [name, value] : members.items())
        if (!value.is_null())
            form.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
    if (form.empty())
        form.emplace_back("this post is null", "0");
    return form;
}

std::string Utils::GetResourcesStringFile(std::string_view fileName)
{
    return Resources::ReadText(fileName).value_or("");
}

void Utils::StartVibrate()
{
    Device::Vibrate();
}

std::array<int, 3> Utils::VersionParts(std::string_view version)
{
    std::array<int, 3> parts{};
    for (int& part : parts) {
        const std::string_view text = version.substr(0, version.find('.'));
        // A part must be a number to its end: "3b" leaves 3 in the part, which is set back to 0.
        // An empty part, or one too large for an int, is left at 0 by from_chars itself.
        if (std::from_chars(text.data(), text.data() + text.size(), part).ptr != text.data() + text.size())
            part = 0;
        // The last part has no dot after it, so the step is limited to what remains.
        version.remove_prefix(std::min(text.size() + 1, version.size()));
    }
    return parts;
}

bool Utils::IsEqualOrHighlIOSVersion(std::string_view targetVersion)
{
    return IsEqualOrHighlIOSVersion(targetVersion, Device::OperatingSystem());
}

bool Utils::IsEqualOrHighlIOSVersion(std::string_view targetVersion, std::string operatingSystem)
{
    for (const std::string_view name : {"iPhone OS ", "iOS "})
        if (const auto at = operatingSystem.find(name); at != std::string::npos)
            operatingSystem.erase(at, name.size());
    // Arrays compare from the first element on and by number, so 10.0 ranks above 9.3, which a
    // comparison of texts would get wrong. "iPhone OS 17.2" has become "17.2" by now and counts as
    // 17, 2, 0.
    return VersionParts(operatingSystem) >= VersionParts(targetVersion);
}
