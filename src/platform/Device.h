#pragma once

#include "platform/SystemLanguage.h"

#include <functional>
#include <string>

// Facts about the machine that the game runs on. The screen's size is Screen's to tell.
class Device final {
public:
    using AdvertisingIdHandler = std::function<void(const std::string& id, bool trackingEnabled)>;

    // Random, made once and kept with the save; it says nothing about the hardware.
    static std::string UniqueIdentifier();
    static std::string OperatingSystem();
    static std::string Model();
    static std::string Name();
    // From the settings when they name one, else from the user's locale.
    static SystemLanguage Language();
    // Answers in the next frame. A desktop has no such identifier, so it is the all-zero one, with tracking off.
    static void RequestAdvertisingIdentifier(AdvertisingIdHandler handler);
    // Rumbles the first force-feedback device, when there is one.
    static void Vibrate();

    // Called by Platform once a frame.
    static void Poll();
};
