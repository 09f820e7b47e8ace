/*
 * Drives a panel that switches the player between two types and shows the settings that follow. A
 * press goes through SetUserType, which stores the type, derives the board width and the block
 * options from it, and redraws the text last so that it shows the new values. The type, the width
 * and the options live in the player data, the map data and the server table, so the panel keeps
 * no copy and reads them back for each redraw.
 */
#include "devtools/DebugOptions.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "leveldata/MapData.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"

#include <fmt/core.h>

REGISTER_COMPONENT(DebugOptions);

namespace {

std::string_view OnOff(bool value)
{
    return value ? "on" : "off";
}

} // namespace

void DebugOptions::Describe(Fields<DebugOptions>& f)
{
    f.Field("panel", &DebugOptions::panel);
    f.Field("openButton", &DebugOptions::openButton);
    f.Field("textState", &DebugOptions::textState);
    f.Field("textLog", &DebugOptions::textLog);
    f.Operation("SetUserTypeA", &DebugOptions::SetUserTypeA);
    f.Operation("SetUserTypeB", &DebugOptions::SetUserTypeB);
    f.Operation("OnPressOpen", &DebugOptions::OnPressOpen);
    f.Operation("OnPressClose", &DebugOptions::OnPressClose);
    f.Operation("OnToggleSendingBugReport", &DebugOptions::OnToggleSendingBugReport);
}

void DebugOptions::OnStart()
{
    // Puts the panel and its button into a known state, whatever the scene had active: panel
    // hidden, button shown.
    OnPressClose();
}

void DebugOptions::SetUserTypeA()
{
    SetUserType("a");
}

void DebugOptions::SetUserTypeB()
{
    SetUserType("b");
}

void DebugOptions::SetUserType(const std::string& type)
{
    PlayerDataManager* const player = PlayerDataManager::Instance();
    player->SetUserType(type);
    // The width follows the type read back from the player data, and anything but "b" gets the A
    // width.
    MapData::MaxWidth = player->UserType == "b" ? MapData::TYPE_B_MAX_WIDTH : MapData::TYPE_A_MAX_WIDTH;
    // Must come after the type is stored, because it reads the type from the player data and takes
    // no argument.
    SetUserBlockOption();
    ShowState();
}

void DebugOptions::SetUserBlockOption()
{
    ServerDataTable* const table = ServerDataTable::Instance();
    if (PlayerDataManager::Instance()->UserType == "b") {
        table->Is2x2UsedAbled = true;
        table->IsEmptySpaceSwapAbled = true;
        table->IsSpecialIlexColorAbled = true;
    } else {
        table->Is2x2UsedAbled = false;
        table->IsSpecialIlexColorAbled = false;
    }
}

void DebugOptions::OnPressOpen()
{
    if (panel)
        panel->SetActive(true);
    if (openButton)
        openButton->SetActive(false);
    // The text is not kept up to date while the panel is closed, so opening it redraws it.
    ShowState();
}

void DebugOptions::OnPressClose()
{
    if (panel)
        panel->SetActive(false);
    if (openButton)
        openButton->SetActive(true);
}

void DebugOptions::OnToggleSendingBugReport(bool value)
{
    isSendingBugReport = value;
}

void DebugOptions::ShowState()
{
    if (textLog)
        textLog->SetText(_logString);
    // The log text is set before this exit, so a panel without a state text still shows its log.
    if (!textState)
        return;
    const ServerDataTable* const table = ServerDataTable::Instance();
    const std::string type = PlayerDataManager::Instance()->UserType;
    textState->SetText(fmt::format("User type: {}    Board width: {}\n2x2 pieces: {}    Swaps into empty cells: {}\n"
                                   "Special colours: {}",
                                   type.empty() ? "-" : type, MapData::MaxWidth, OnOff(table->Is2x2UsedAbled),
                                   OnOff(table->IsEmptySpaceSwapAbled), OnOff(table->IsSpecialIlexColorAbled)));
}
