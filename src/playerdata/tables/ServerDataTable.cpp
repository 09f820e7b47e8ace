/*
 * Takes in the server tables, keeps options, episodes and dialogs, and hands levels and boards on
 * to MapData. Rows arrive from a server reply through SetTable or from the cache through
 * LoadTableFromLocalFile, and both use the same LoadTableSpec methods; fileSave tells them apart,
 * so that only server rows are written to the cache. Options are applied before the other tables
 * and spread over the fields of this class and IngameSettings. A table without rows changes
 * nothing, in memory or on disk.
 */
#include "playerdata/tables/ServerDataTable.h"

#include "engine/scene/Fields.h"
#include "leveldata/IngameSettings.h"
#include "leveldata/LevelDataSeams.h"
#include "leveldata/MapData.h"
#include "leveldata/records/RecordText.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/packets/TablePackets.h"
#include "playerdata/tables/LocalDataManager.h"
#include "playerdata/tables/TableJson.h"

#include <algorithm>
#include <charconv>

REGISTER_COMPONENT(ServerDataTable);

namespace {

using Options = std::map<std::string, std::string, std::less<>>;

// How one option sets its field. Absent options leave their fields as they are.
struct IntOption {
    // The option_id of the row. The field beside it is a member pointer, so the lists below can be
    // constants that meet an instance only in ApplyOptions.
    std::string_view key;
    int ServerDataTable::* field;
};

struct TextOption {
    std::string_view key;
    std::string ServerDataTable::* field;
};

struct SwitchOption {
    std::string_view key;
    bool ServerDataTable::* field;
};

// A new number option needs a row here and a member; ApplyOptions reads the whole list. The order
// has no effect as long as no two rows share a field.
constexpr IntOption kIntOptions[] = {
    {"SESSION_TIME_MINUTE", &ServerDataTable::SessionTimeMinute},
    {"AD_INT_GAME_LEVEL", &ServerDataTable::InterstitalAdGameLevel},
    {"AD_REWARD_GAME_LEVEL", &ServerDataTable::RewardedAdGameLevel},
    {"AD_INT_COUNT_ANDROID", &ServerDataTable::InterstitalAdGameClearCount},
    {"LOW_TIER_INT_COUNT", &ServerDataTable::LowTierCountryInterstitialAdGameClearCount},
    {"LOW_TIER_INT_GAME_LEVEL", &ServerDataTable::LowTierCountryInterstitialAdGameLevel},
    {"LOW_TIER_REWARD_GAME_LEVEL", &ServerDataTable::LowTierCountryRewardedAdGameLevel},
    {"LOW_TIER_INT_TIME_INTERVAL_SEC", &ServerDataTable::LowTierCountryInterstitialAdTimeIntervalSec},
    {"STEP1_INT_GAME_LEVEL", &ServerDataTable::InterstitialAdGameLevelStep1},
    {"STEP1_INT_COUNT_ALL", &ServerDataTable::InterstitialAdGameClearCountStep1},
    {"STEP2_INT_GAME_LEVEL", &ServerDataTable::InterstitialAdGameLevelStep2},
    {"STEP2_INT_COUNT_ALL", &ServerDataTable::InterstitialAdGameClearCountStep2},
    {"STEP3_INT_GAME_LEVEL", &ServerDataTable::InterstitialAdGameLevelStep3},
    {"STEP3_INT_COUNT_ALL", &ServerDataTable::InterstitialAdGameClearCountStep3},
    {"STEP3_INT_TIME_INTERVAL_SEC", &ServerDataTable::InterstitialAdTimeIntervalSec},
    {"WINNING_STREAK_EVENT_START_LEVEL", &ServerDataTable::WinningStreakEventStartLevel},
    {"WINNING_STREAK_EVENT_MOVE_DECREASE_COUNT_1", &ServerDataTable::WinningStreakEventDecreaseMoveCount_1},
    {"WINNING_STREAK_EVENT_MOVE_DECREASE_COUNT_2", &ServerDataTable::WinningStreakEventDecreaseMoveCount_2},
    {"WINNING_STREAK_EVENT_MOVE_DECREASE_COUNT_3", &ServerDataTable::WinningStreakEventDecreaseMoveCount_3},
    {"CROSS_PROMOTION_START_EPISODE", &ServerDataTable::KXCrossPromotionStartEpisode},
    {"CROSS_PROMOTION_END_EPISODE", &ServerDataTable::KXCrossPromotionEndEpisode},
};

constexpr TextOption kTextOptions[] = {
    {"BUNDLE_PATH", &ServerDataTable::EpisodeBundleFilePath},
    {"FILE_PATH", &ServerDataTable::EpisodeImageFilePath},
    {"LOW_TIER_COUNTRY_CODE_LIST", &ServerDataTable::LowTierCountryList},
    {"CROSS_PROMOTION_EXCEPT_COUNTRY", &ServerDataTable::KXCrossPromotionExceptionCountryList},
};

// On for exactly "1"; any other text, "true" included, switches the field off.
constexpr SwitchOption kSwitchOptions[] = {
    {"WINNING_STREAK_EVENT_ON_OFF", &ServerDataTable::WinningStreakEventEnabled},
    {"BUGSEE_ENABLE_ANDROID", &ServerDataTable::BugSeeEnable},
    {"DYNAMIC_BALANCING_ON_OFF", &ServerDataTable::DynamicBalancingOnOff},
    {"ENABLE_FACEBOOK_LIKE_BUTTON", &ServerDataTable::EnableFacebookLikeButton},
};

// A pointer rather than a value, so that an absent option can be told from one with empty text. It
// points into the map and must not be kept across a reload of the options.
const std::string* Find(const Options& options, std::string_view key)
{
    const auto found = options.find(key);
    return found == options.end() ? nullptr : &found->second;
}

void ReadInt(const Options& options, std::string_view key, int& field)
{
    if (const std::string* value = Find(options, key))
        field = RecordText::Number(*value);
}

// "1.2.3" reads as 100203; anything without exactly three parts leaves the version as it is.
void ReadAlarmVersion(const Options& options, int& version)
{
    const std::string* text = Find(options, "UPDATE_ALARM_MIN_VERSION");
    if (!text || *text == "0")
        return;
    const auto parts = RecordText::Split(*text, '.');
    if (parts.size() != 3)
        return;
    // Widened first, since a large major part times 100,000 would overflow an int; the clamp then
    // brings the sum back into range.
    const auto number = [](std::string_view part) { return static_cast<long long>(RecordText::Number(part)); };
    // Versions keep their order while minor stays below 1000 and patch below 100: 1.0.100 and
    // 1.1.0 both give 100100.
    const long long value = number(parts[0]) * 100'000 + number(parts[1]) * 100 + number(parts[2]);
    version = static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A number of the balancing texts; what does not read as one counts as 0.
float Decimal(std::string_view text)
{
    float value = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and stops at the first character it cannot use, so stop must
    // reach the end: "0.5" gives 0.5, while "0.5x" and "" give 0.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end ? value : 0.f;
}

std::vector<float> Decimals(std::string_view text)
{
    // "0.4_0.3_x" gives 0.4, 0.3 and 0: a bad part keeps its place, so the ones after it do not
    // shift.
    std::vector<float> values;
    for (const std::string_view part : RecordText::Split(text, '_'))
        values.push_back(Decimal(part));
    return values;
}

// Which cache file and loader each table of a load goes to, in the order in which they must be applied: options
// first, and each level table before its board table.
template <class Rows>
void ApplyRows(const std::vector<Rows>& rows, std::string_view fileName, bool fileSave, auto receive)
{
    // An empty list means that the load brought nothing for this table, so the rows in use and
    // their cache file both stay.
    if (rows.empty())
        return;
    receive(rows);
    if (fileSave)
        LocalDataManager::SaveFile(false, fileName, TableJson::WriteRows(rows));
}

template <class Row>
std::vector<Row> CachedRows(std::string_view fileName)
{
    // false lets the copy that ships with the game stand in when the cache gives nothing.
    return TableJson::ReadRows<Row>(LocalDataManager::GetFileContents(fileName, false));
}

} // namespace

void ServerDataTable::OnCreate()
{
    MonoSingleton::OnCreate();
    LevelDataSeams& seams = LevelDataSeams::Instance();
    // The level data code can reload the cached level tables through these two hooks without
    // depending on this class. Each looks the instance up when it runs instead of capturing this.
    seams.loadCachedLevelTableA = [] { Instance()->LoadGameLevelDataFromLocalFile(); };
    seams.loadCachedLevelTableB = [] { Instance()->LoadGameLevelDataFromLocalFileB(); };
}

void ServerDataTable::SetTable(const ResPacketLoadGameTable* res)
{
    // A null reply, or one without data, leaves every table as it was.
    if (!res || !res->data)
        return;
    const PacketDataSpecDataList& tables = *res->data;
    // Each table is taken on its own: a reply with dialog rows alone replaces the dialogs and
    // keeps the rest.
    LoadTableSpecOption(tables.option, true);
    LoadTableSpecGameLevelData(tables.game, true);
    LoadTableSpecGameMapData(tables.game_map, true);
    LoadTableSpecEpisodeData(tables.episode, tables.event_episode, true);
    LoadTableSpecDialogData(tables.dialog, true);
    LoadTableSpecGameLevelTypeBData(tables.game_b, true);
    LoadTableSpecGameMapTypeBData(tables.game_map_b, true);
}

void ServerDataTable::LoadTableSpecOption(const std::vector<PacketDataOption>& lists, bool fileSave)
{
    if (lists.empty())
        return;
    // Options missing from the new rows vanish from GetOption at once, though a field set from one
    // of them can keep its last value.
    m_dicTableOption.clear();
    // Of a repeated id, the first row counts.
    for (const PacketDataOption& row : lists)
        m_dicTableOption.try_emplace(row.option_id, row.option_value);
    // The parsed push list belongs to the old rows; without the reset IsEnableLocalPush would go
    // on answering from them.
    listEnabledLocalPushIndex.reset();
    ApplyOptions();
    if (fileSave)
        LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_OPTION, TableJson::WriteRows(lists));
    // Reads the options through the map, so it needs the new rows in place. The winning streak
    // test below must also follow ApplyOptions, which could otherwise switch the event on again.
    SetAutoRelevance();
    // The one-colour mode has no winning streak.
    if (IsSpecialIlexColorAbled)
        WinningStreakEventEnabled = false;
}

void ServerDataTable::ApplyOptions()
{
    const Options& options = m_dicTableOption;
    ReadInt(options, "MAX_LEVEL", MAX_LEVEL);
    ReadInt(options, "MAX_EPISODE", MAX_EPISODE);
    // A local, so that 0 marks an absent option: with MAX_EPISODE 120 and MAX_EPISODE_ANDROID 90
    // the limit is 90; with the second absent, 0 or negative it stays 120.
    int androidEpisodes = 0;
    ReadInt(options, "MAX_EPISODE_ANDROID", androidEpisodes);
    if (androidEpisodes > 0)
        MAX_EPISODE = androidEpisodes;

    // Keys count from 1 and slots from 0: TUTORIAL_LV_1 fills slot 0, the index that
    // GetTutorialIndex returns.
    for (std::size_t i = 0; i < TutorialOpenLevel.size(); ++i)
        ReadInt(options, "TUTORIAL_LV_" + std::to_string(i + 1), TutorialOpenLevel[i]);
    for (std::size_t i = 0; i < TutorialOpenLevelB.size(); ++i)
        ReadInt(options, "TUTORIAL_LV_B_" + std::to_string(i + 1), TutorialOpenLevelB[i]);

    // Without the option, every level may show interstitials as far as the clear count goes.
    InterstitalAdGameClearCount = 0;
    // Must follow the reset above, as AD_INT_COUNT_ANDROID in this list fills the same field.
    for (const IntOption& option : kIntOptions)
        ReadInt(options, option.key, this->*option.field);
    for (const TextOption& option : kTextOptions) {
        // An option that is present but empty does clear its text.
        if (const std::string* value = Find(options, option.key))
            this->*option.field = *value;
    }
    for (const SwitchOption& option : kSwitchOptions) {
        if (const std::string* value = Find(options, option.key))
            this->*option.field = *value == "1";
    }
    ReadAlarmVersion(options, StoreUpdateAlarmVersion);
}

void ServerDataTable::SetAutoRelevance() const
{
    const std::string fourColours = GetOption("MostBlockProbability_4Color");
    // The four-colour option stands for the whole group: without it none of these settings is
    // touched. With it all of them are set, and a missing decimal counts as 0.
    if (fourColours.empty())
        return;
    const std::string least = GetOption("AutoRelevance_Min_MoverPer");
    IngameSettings::SetIsAutoRelevance(GetOption("IsAutoRelevance") == "1");
    IngameSettings::SetRandomColorInc(Decimals(fourColours));
    IngameSettings::SetRandom5ColorInc(Decimals(GetOption("MostBlockProbability_5Color")));
    // The pair holds the maximum first and then the minimum, which serves as the mission value as
    // well.
    IngameSettings::SetRelevance_MovePer({Decimal(GetOption("AutoRelevance_Max_MoverPer")), Decimal(least)});
    IngameSettings::SetRelevance_MissionPer(Decimal(least));
    IngameSettings::SetSpecialBlock_LimitCount(RecordText::Number(GetOption("AutoRelevance_SpecialBlock_LimitCount")));
}

std::string ServerDataTable::GetOption(std::string_view key) const
{
    // The result is a copy, and "" both for an absent option and for an empty one.
    const std::string* value = Find(m_dicTableOption, key);
    return value ? *value : std::string{};
}

void ServerDataTable::LoadTableSpecEpisodeData(const std::vector<PacketDataSpecEpisode>& lists,
                                               const std::vector<PacketDataSpecEpisode>& listsEvent, bool fileSave)
{
    if (!lists.empty()) {
        m_dicTableEpisode.clear();
        // Of a repeated episode number the first row counts, as with the options.
        for (const PacketDataSpecEpisode& row : lists)
            m_dicTableEpisode.try_emplace(row.episode, row);
        if (fileSave)
            LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA,
                                       TableJson::WriteRows(lists));
    }
    if (!listsEvent.empty()) {
        // Event rows are also kept apart, because clearing m_dicTableEpisode for new normal rows
        // would otherwise lose them.
        eventEpisodes.clear();
        for (const PacketDataSpecEpisode& row : listsEvent)
            eventEpisodes.try_emplace(row.episode, row);
        if (fileSave)
            LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_EVENT_EPISODE_DATA,
                                       TableJson::WriteRows(listsEvent));
    }
    // A load of the normal episodes alone keeps the event episodes that came before.
    if (!lists.empty() || !listsEvent.empty()) {
        // insert_or_assign, unlike the try_emplace above, overwrites: with normal episodes 1 and 2
        // and event episodes 2 and 50, number 2 ends as the event row.
        for (const auto& [episode, row] : eventEpisodes)
            m_dicTableEpisode.insert_or_assign(episode, row);
    }
}

void ServerDataTable::LoadTableSpecDialogData(const std::vector<PacketDataSpecDialog>& lists, bool fileSave)
{
    // The rows are copied whole and in order, repeated ones included.
    ApplyRows(lists, LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA, fileSave,
              [this](const auto& rows) { m_listTableEpisodeDialog = rows; });
}

void ServerDataTable::LoadTableSpecGameLevelData(const std::vector<PacketGameLevelData>& lists, bool fileSave)
{
    // The four level and board loaders keep nothing here; MapData receives the rows, through
    // separate functions for the A and B sets.
    ApplyRows(lists, LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, fileSave, MapData::ReceiveServerGameDataA);
}

void ServerDataTable::LoadTableSpecGameMapData(const std::vector<PacketGameMapData>& lists, bool fileSave)
{
    ApplyRows(lists, LocalDataManager::FILE_NAME_TABLE_MAP_DATA, fileSave, MapData::ReceiveServerMapDataA);
}

void ServerDataTable::LoadTableSpecGameLevelTypeBData(const std::vector<PacketGameLevelData>& lists, bool fileSave)
{
    ApplyRows(lists, LocalDataManager::FILE_NAME_TABLE_LEVEL_TYPE_B_DATA, fileSave, MapData::ReceiveServerGameDataB);
}

void ServerDataTable::LoadTableSpecGameMapTypeBData(const std::vector<PacketGameMapData>& lists, bool fileSave)
{
    ApplyRows(lists, LocalDataManager::FILE_NAME_TABLE_TYPE_B_MAP_DATA, fileSave, MapData::ReceiveServerMapDataB);
}

void ServerDataTable::LoadTableFromLocalFile()
{
    // fileSave is false throughout, as the rows have just come from the cache or the shipped
    // copies.
    LoadTableSpecOption(CachedRows<PacketDataOption>(LocalDataManager::FILE_NAME_TABLE_OPTION), false);

    const std::vector episodes = CachedRows<PacketDataSpecEpisode>(LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA);
    // Event episodes are read only when there are normal ones to merge them into.
    if (!episodes.empty())
        LoadTableSpecEpisodeData(
            episodes, CachedRows<PacketDataSpecEpisode>(LocalDataManager::FILE_NAME_TABLE_EVENT_EPISODE_DATA), false);

    LoadTableSpecDialogData(CachedRows<PacketDataSpecDialog>(LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA), false);
    // Both level tables go before both board tables, which keeps each level table ahead of its own
    // boards.
    LoadGameLevelDataFromLocalFile();
    LoadGameLevelDataFromLocalFileB();
    LoadGameMapDataFromLocalFile();
    LoadGameMapDataFromLocalFileB();
}

// Also runs by itself, through the hook that OnCreate sets.
void ServerDataTable::LoadGameLevelDataFromLocalFile()
{
    LoadTableSpecGameLevelData(CachedRows<PacketGameLevelData>(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA), false);
}

void ServerDataTable::LoadGameLevelDataFromLocalFileB()
{
    LoadTableSpecGameLevelTypeBData(
        CachedRows<PacketGameLevelData>(LocalDataManager::FILE_NAME_TABLE_LEVEL_TYPE_B_DATA), false);
}

void ServerDataTable::LoadGameMapDataFromLocalFile()
{
    LoadTableSpecGameMapData(CachedRows<PacketGameMapData>(LocalDataManager::FILE_NAME_TABLE_MAP_DATA), false);
}

void ServerDataTable::LoadGameMapDataFromLocalFileB()
{
    LoadTableSpecGameMapTypeBData(CachedRows<PacketGameMapData>(LocalDataManager::FILE_NAME_TABLE_TYPE_B_MAP_DATA),
                                  false);
}

int ServerDataTable::GetTutorialIndex(int level) const
{
    // Gives the position in the list, or -1 for a level that is not in it. With 5, 9 and 14 in the
    // list, level 9 gives 1. Of equal entries the first counts.
    const auto find = [level](const auto& levels) {
        const auto found = std::ranges::find(levels, level);
        return found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
    };
    // The one-colour mode has its own list, filled from the TUTORIAL_LV_B_ options.
    return IsSpecialIlexColorAbled ? find(TutorialOpenLevelB) : find(TutorialOpenLevel);
}

bool ServerDataTable::IsEnableLocalPush(int index)
{
    // The list is parsed on the first call after an option load and kept for later ones. "1,3"
    // makes the list 1 and 3, so index 3 is enabled and 2 is not.
    if (!listEnabledLocalPushIndex) {
        const std::string* text = Find(m_dicTableOption, "LOCAL_PUSH_ENABLE_INDEX");
        // Nothing is stored in this case, so the next call looks the option up again.
        if (!text)
            return false;
        std::vector<int>& indices = listEnabledLocalPushIndex.emplace();
        for (const std::string_view item : RecordText::Split(*text, ','))
            indices.push_back(RecordText::Number(item));
    }
    return std::ranges::find(*listEnabledLocalPushIndex, index) != listEnabledLocalPushIndex->end();
}

bool ServerDataTable::IsEnableKXCrossPromotion() const
{
    // Two zeros mean no limit. Otherwise both ends count: with 10 and 20, episodes 10 and 20 are
    // in and 21 is out. An end below the start admits none.
    if (KXCrossPromotionStartEpisode == 0 && KXCrossPromotionEndEpisode == 0)
        return true;
    const int episode = PlayerDataManager::Instance()->CurrentEpisodeNo.Value();
    return episode >= KXCrossPromotionStartEpisode && episode <= KXCrossPromotionEndEpisode;
}

ServerItemIndex ServerDataTable::GetBoosterItemIndex(Booster::BoosterType type)
{
    // The reverse of GetBoosterTypeFromServerItemIndex; a new booster needs a case in both, or it
    // is lost as None or NONE on the way.
    switch (type) {
    case Booster::BoosterType::Hammer: return ServerItemIndex::BoosterHammer;
    case Booster::BoosterType::CandyPack: return ServerItemIndex::BoosterCandyPack;
    case Booster::BoosterType::HBomb: return ServerItemIndex::BoosterHBomb;
    case Booster::BoosterType::VBomb: return ServerItemIndex::BoosterVBomb;
    case Booster::BoosterType::PrePlusMove: return ServerItemIndex::PreBoosterPlusMove;
    case Booster::BoosterType::PreHBomb: return ServerItemIndex::PreBoosterHBomb;
    case Booster::BoosterType::PreSimpleBomb: return ServerItemIndex::PreBoosterSimpleBomb;
    default: return ServerItemIndex::None;
    }
}

Booster::BoosterType ServerDataTable::GetBoosterTypeFromServerItemIndex(ServerItemIndex item)
{
    // Items other than these seven boosters give NONE, so a caller that passes any item must
    // expect it.
    switch (item) {
    case ServerItemIndex::BoosterHammer: return Booster::BoosterType::Hammer;
    case ServerItemIndex::BoosterCandyPack: return Booster::BoosterType::CandyPack;
    case ServerItemIndex::BoosterHBomb: return Booster::BoosterType::HBomb;
    case ServerItemIndex::BoosterVBomb: return Booster::BoosterType::VBomb;
    case ServerItemIndex::PreBoosterPlusMove: return Booster::BoosterType::PrePlusMove;
    case ServerItemIndex::PreBoosterHBomb: return Booster::BoosterType::PreHBomb;
    case ServerItemIndex::PreBoosterSimpleBomb: return Booster::BoosterType::PreSimpleBomb;
    default: return Booster::BoosterType::NONE;
    }
}
