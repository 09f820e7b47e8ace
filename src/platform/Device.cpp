/*
 * Answers questions about the machine from uname, sysfs, the environment and SDL, and rumbles its
 * first haptic device. Two of its jobs keep state: the identifier is stored in Preferences on
 * first request, and advertising-id handlers wait in a file-level list until Poll runs them. That
 * list is unguarded, so RequestAdvertisingIdentifier and Poll must share a thread.
 */
#include "platform/Device.h"

#include "engine/core/Log.h"
#include "platform/Cipher.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"

#include <SDL.h>
#include <fmt/core.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kIdentifierKey = "DeviceUniqueIdentifier";
constexpr std::size_t kIdentifierBytes = 16;
constexpr float kRumbleStrength = 0.6f;
constexpr Uint32 kRumbleMilliseconds = 250;

std::vector<Device::AdvertisingIdHandler> advertisingIdHandlers;

utsname Kernel()
{
    utsname names{};
    uname(&names);
    return names;
}

std::string_view Environment(const char* variable)
{
    const char* value = std::getenv(variable);
    return value ? value : "";
}

// The first variable that is set and not empty decides, even when its value cannot be parsed: the
// answer is then Unknown and the later ones are not tried. A value may be a colon-separated list,
// of which the first entry counts, so "de_AT:en" is parsed as "de_AT".
SystemLanguage LanguageOfLocale()
{
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const std::string_view value = Environment(variable); !value.empty())
            return ParseSystemLanguage(value.substr(0, value.find(':'))).value_or(SystemLanguage::Unknown);
    return SystemLanguage::Unknown;
}

SDL_Haptic* OpenRumbler()
{
    SDL_Haptic* haptic = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0 ? SDL_HapticOpen(0) : nullptr;
    return haptic && SDL_HapticRumbleInit(haptic) == 0 ? haptic : nullptr;
}

} // namespace

std::string Device::UniqueIdentifier()
{
    Preferences& store = Preferences::Plain();
    if (store.GetString(kIdentifierKey).empty()) {
        // Not from the game's streams: two players with one seed are still two devices.
        std::random_device entropy;
        std::string bytes(kIdentifierBytes, '\0');
        // Each draw is an unsigned int, of which the cast keeps the low eight bits.
        std::ranges::generate(bytes, [&entropy] { return static_cast<char>(entropy()); });
        store.SetString(kIdentifierKey, Cipher::ToHex(bytes));
    }
    return store.GetString(kIdentifierKey);
}

std::string Device::OperatingSystem()
{
    const utsname kernel = Kernel();
    return fmt::format("{} {} {}", kernel.sysname, kernel.release, kernel.machine);
}

std::string Device::Model()
{
    std::string model = Files::Read("/sys/class/dmi/id/product_name").value_or("");
    // For a blank name the search gives npos, and npos + 1 wraps to 0, so the whole text is erased
    // and "PC" is returned. "X1 \n" is cut from index 2 and leaves "X1".
    model.erase(model.find_last_not_of(" \n") + 1);
    return model.empty() ? "PC" : model;
}

std::string Device::Name()
{
    return Kernel().nodename;
}

SystemLanguage Device::Language()
{
    if (const auto chosen = ParseSystemLanguage(Settings::Current().language))
        return *chosen;
    return Desktop::IsConnected() ? LanguageOfLocale() : SystemLanguage::English;
}

void Device::RequestAdvertisingIdentifier(AdvertisingIdHandler handler)
{
    advertisingIdHandlers.push_back(std::move(handler));
}

void Device::Vibrate()
{
    if (!Desktop::IsConnected())
        return;
    // Opened at the first call that finds a desktop; the result is kept for the process, null
    // included.
    static SDL_Haptic* const rumbler = OpenRumbler();
    if (rumbler)
        SDL_HapticRumblePlay(rumbler, kRumbleStrength, kRumbleMilliseconds);
}

void Device::Poll()
{
    // The list is emptied before a handler runs, so a handler may ask again: its request lands in
    // the fresh list and waits for the next Poll instead of growing the vector being walked.
    for (const AdvertisingIdHandler& handler : std::exchange(advertisingIdHandlers, {}))
        if (handler)
            Log::Guard("the advertising id's handler", [&] { handler("00000000-0000-0000-0000-000000000000", false); });
}
