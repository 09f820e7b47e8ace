/*
 * Takes the game from its start to the title scene through a chain of callbacks. The start hook
 * sets the frame rate and configuration, then waits for the player data. A player without a user
 * type is registered, one with a type has the app version checked, and both ways meet in
 * NextSceneLoad. Being offline or getting an error reply does not end the chain: the handlers then
 * go on with defaults. The first handler to get through sets sentOn, which turns later ones away.
 */
#include "shell/scenes/SceneFirstLoad.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "leveldata/MapData.h"
#include "platform/Reachability.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/NetRequests.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/GlobalSetting.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/ui/UIManager.h"

#include <charconv>

REGISTER_COMPONENT(SceneFirstLoad);

namespace {

constexpr std::string_view kDefaultUserType = "a";

// The whole text must be the decimal number; anything else demands no update.
std::optional<int> ParseVersionNumber(std::string_view text)
{
    // "12" gives 12; "12a" and "1.2" stop before the end of the text, and a number too large for
    // an int reports an error, so these give nothing.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

void SceneFirstLoad::Describe(Fields<SceneFirstLoad>& f)
{
    f.Base<SceneClass>();
}

void SceneFirstLoad::OnStart()
{
    Time::SetTargetFrameRate(GlobalSetting::FPS);
    GlobalSetting::LoadConfigData();
    SceneControlManager* const scenes = SceneControlManager::Instance();
    scenes->CurrentScene = this;
    // No switch leads to this scene, so the type that a switch would have recorded is set by hand.
    scenes->CurrentSceneType = SceneType::FirstLoad;
    UIManager::Instance()->HideCoinCurrencyMenuLayer(true);
    loadCompleteListener =
        PlayerDataManager::Instance()->OnStartLoadComplete.AddListener(this, [this] { OnPlayerDataLoadComplete(); });
}

bool SceneFirstLoad::CanReachServer()
{
    return Reachability::Status() != NetStatus::Offline;
}

void SceneFirstLoad::OnPlayerDataLoadComplete()
{
    if (!PlayerDataManager::Instance()->UserType.empty()) {
        CheckMobileVersion();
        return;
    }
    // Offline, the request would be dropped without a reply, and the game would wait here for ever.
    if (!CanReachServer()) {
        WaitNetworkRegister(nullptr);
        return;
    }
    NetRequestUserRegister::Request({this, [this](const ResPacketUserRegister* res) { WaitNetworkRegister(res); }});
}

void SceneFirstLoad::CheckMobileVersion()
{
    // A null reply skips the version check and goes straight on to the title.
    if (!CanReachServer()) {
        WaitMobileVersion(nullptr);
        return;
    }
    NetRequestMobileVersion::Request({this, [this](const ResPacketMobileVersion* res) { WaitMobileVersion(res); }});
}

void SceneFirstLoad::WaitNetworkRegister(const ResPacketUserRegister* res)
{
    // A second reply would otherwise set the user type again and load the title scene twice.
    if (sentOn)
        return;
    std::string type{kDefaultUserType};
    // Each link of the reply may be absent, and the default type stands unless the whole chain is
    // there.
    if (res && res->error_code == 0 && res->data && res->data->user_info)
        type = res->data->user_info->abtest_type;
    PlayerDataManager::Instance()->SetUserType(type);
    NextSceneLoad();
    PlayerDataManager::Instance()->OnStartLoadComplete.RemoveListener(loadCompleteListener);
}

void SceneFirstLoad::WaitMobileVersion(const ResPacketMobileVersion* res)
{
    if (sentOn)
        return;
    if (res && res->error_code == 0 && res->data && res->data->spec_mobile_version &&
        res->data->spec_mobile_version->force_update == 1) {
        const std::optional<int> maxVersion = ParseVersionNumber(res->data->spec_mobile_version->max_version);
        // With a highest version of 12, an app at 10 is marked for a forced update and one at 12
        // is not. The mark does not hold up the title scene, which is loaded either way.
        if (maxVersion && GlobalSetting::ConfigData.AppVersionNumber < *maxVersion)
            PlayerDataManager::Instance()->SetFourceUpdate(true);
    }
    NextSceneLoad();
}

void SceneFirstLoad::NextSceneLoad()
{
    // Set before the load begins, so that a reply arriving during it is ignored.
    sentOn = true;
    SetUserBoardType();
    SetUserBlockOption();
    SceneControlManager::Instance()->LoadTitleScene();
}

void SceneFirstLoad::SetUserBoardType()
{
    // The width is the same for every user: the type from the registration is not consulted, nor
    // is it for the block options below.
    MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
}

void SceneFirstLoad::SetUserBlockOption()
{
    ServerDataTable* const table = ServerDataTable::Instance();
    table->Is2x2UsedAbled = true;
    table->IsEmptySpaceSwapAbled = true;
    table->IsSpecialIlexColorAbled = true;
}
