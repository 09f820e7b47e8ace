#pragma once

#include "engine/core/Clock.h"
#include "engine/resources/Templates.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

// The window manager as the first scene carries it, with a fresh player. Windows are made from the shipped templates.
class PopupTest : public EngineTest {
protected:
    PopupTest()
    {
        Clock::UseVirtual({2026, 3, 10, 12, 0, 0});
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        PlayerDataSeams::Instance() = {};
        manager = Templates::Instantiate("PopupManager")->GetComponent<PopupManager>();
        RunFrames(1);
    }

    ~PopupTest() override
    {
        PlayerDataSeams::Instance() = {};
        Clock::UseReal();
    }

    // Opens a window of the type with an action on each way out that notes its name.
    Popup* Open(PopupType type, bool queued = false)
    {
        Popup* const popup = manager->Create(type, queued);
        if (!popup)
            return nullptr;
        const std::string name{popup->Type().name};
        popup->SetOKEvent([this, type] { ran.push_back(Name(type) + " ok"); })
            .SetCloseEvent([this, type] { ran.push_back(Name(type) + " close"); })
            .SetNegativeEvent([this, type] { ran.push_back(Name(type) + " negative"); });
        popup->BaseOpen();
        return popup;
    }

    static std::string Name(PopupType type) { return std::to_string(static_cast<int>(type)); }

    int OpenCount() const
    {
        int alive = 0;
        for (const Ref<Popup>& popup : manager->listOpenedPopupObject)
            alive += popup ? 1 : 0;
        return alive;
    }

    Ref<PopupManager> manager;
    std::vector<std::string> ran;
};
