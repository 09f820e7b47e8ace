/*
 * Keeps the purchases, the piggy bank, the starter pack, the special offers and the daily limits,
 * and decides which of them are open. Loaders fill the public fields from the preferences, and the
 * changing operations write them back through the matching save method or directly. The starter
 * pack takes precedence over the special offers. Offers are stored as a JSON list of timestamps
 * and flags, from which their end times are rebuilt at load. Daily limits compare the stored day
 * of the year with today's.
 */
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataManagerStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

constexpr int kPiggyBankFirstLevel = 27;
// Indexed by PiggyBankStep: step 1 needs 10 cleared levels and step 2 needs 20. Entry 0 only keeps
// the positions aligned, since step 0 is opened by the current level.
constexpr std::array kPiggyBankLevelsBetweenSteps{0, 10, 20};
// Lies outside the steps 0 to 2, so IsEnablePiggyBank answers false for it.
constexpr int kPiggyBankFinished = -1;
constexpr double kStarterPackHours = 24;
constexpr double kSpecialOfferHours = 12;
constexpr int kLevelsAfterSpecialOfferShown = 30;
constexpr int kLevelsAfterSpecialOfferBought = 20;
constexpr int kMaxStepPackageIndex = 4;
constexpr int kAdViewsByCoinShopADay = 5;
constexpr std::array kSeasonEventPackageKeys{"SeasonEventPackageBuyChecker_1", "SeasonEventPackageBuyChecker_2",
                                             "SeasonEventPackageBuyChecker_3"};

Preferences& Obscured()
{
    return Preferences::Obscured();
}

Preferences& Plain()
{
    return Preferences::Plain();
}

int Today()
{
    return Clock::Now().DayOfYear();
}

// The end time is the present and the timestamp stays 0, so the new slots start out closed.
std::vector<SpecialOfferSaveData> NewSpecialOffers()
{
    std::vector<SpecialOfferSaveData> offers(PlayerDataManager::MAX_SPECIAL_OFFER);
    for (SpecialOfferSaveData& offer : offers)
        offer.EndDateTime = Clock::Now();
    return offers;
}

// Nothing when the text is not an array of records; a member that is missing or of another type keeps its default.
std::optional<std::vector<SpecialOfferSaveData>> ReadSpecialOffers(std::string_view text)
{
    // With exceptions turned off, broken text yields a discarded value, which is not an array and
    // so takes the same exit as any other wrong shape.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array())
        return std::nullopt;
    std::vector<SpecialOfferSaveData> offers;
    for (const nlohmann::json& record : list) {
        // One entry that is not an object rejects the whole list, and LoadSpecialOffer then starts
        // with new slots.
        if (!record.is_object())
            return std::nullopt;
        SpecialOfferSaveData& offer = offers.emplace_back();
        if (const auto end = record.find("EndTimeStamp"); end != record.end() && end->is_number_integer())
            offer.EndTimeStamp = end->get<int>();
        if (const auto bought = record.find("AlreadyPurchased"); bought != record.end() && bought->is_boolean())
            offer.AlreadyPurchased = bought->get<bool>();
    }
    return offers;
}

} // namespace

// Call it on an element of specialOfferSaveDatas: the save writes that list, so a change to a copy
// would be lost. Started at level 50, it sets the restart level to 80.
void SpecialOfferSaveData::Start()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    AlreadyPurchased = false;
    EndDateTime = Clock::Now().AddHours(kSpecialOfferHours);
    // Only the timestamp is stored, so it must follow the end time or the slot would end at
    // another moment after the next load.
    EndTimeStamp = Utils::ConvertToTimestamp(EndDateTime);
    player.SpecialOfferRestartPlayableLevel =
        PlayerDataStore::SaturatedSum(player.CurrentLevelNo, kLevelsAfterSpecialOfferShown);
    player.SaveSpecialOffer();
}

// Replaces the restart level that Start had set: bought at level 55, the offer gives 75. The end
// time stays, as the flag alone closes the slot.
void SpecialOfferSaveData::Purchased()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    AlreadyPurchased = true;
    player.SpecialOfferRestartPlayableLevel =
        PlayerDataStore::SaturatedSum(player.CurrentLevelNo, kLevelsAfterSpecialOfferBought);
    player.SaveSpecialOffer();
}

void PlayerDataManager::LoadPayInfo()
{
    PayCount = Plain().GetInt("P_Count", 0);
    PayTotalDollar = Plain().GetFloat("P_Total", 0);
    LastPayUnixTimeStamp = Plain().GetInt("P_Date", 0);
    StepPackageIndex = Plain().GetInt("StepP_Index", 0);
}

void PlayerDataManager::LoadPiggyBank()
{
    PiggyBankStep = Obscured().GetInt("PiggyBankStep", 0);
    PiggyBankJewel = Obscured().GetInt("PiggyBankJewel", 0);
    PiggyBankClearedStageCount = Obscured().GetInt("PiggyBankClearedStage", 0);
    FirstPiggyBank = Obscured().GetBool("FirstPiggyBank", true);
    FirstPiggyBankFull = Obscured().GetBool("FirstPiggyBankFull", true);
}

void PlayerDataManager::LoadSpecialOffer()
{
    enableStarterPack = Obscured().GetBool("EnableStarterPack", true);
    // With no stored end the present is used, which is not later than now, so the pack stays
    // closed until StartStarterPack runs.
    starterPackEndDateTime = PlayerDataStore::GetLocalTime(Obscured(), "StarterPackEndTime", Clock::Now());
    // Read before the offers, because creating new slots saves this level along with them and
    // would otherwise store a value not yet loaded.
    SpecialOfferRestartPlayableLevel = Obscured().GetInt("SpecialOfferRestartPlayableLevel", 0);
    const std::string stored = Obscured().GetString("SpecialOfferSaveData");
    std::optional<std::vector<SpecialOfferSaveData>> offers;
    if (!stored.empty())
        offers = ReadSpecialOffers(stored);
    // A missing or unreadable list is replaced by new slots and saved at once.
    if (offers) {
        specialOfferSaveDatas = std::move(*offers);
    } else {
        specialOfferSaveDatas = NewSpecialOffers();
        SaveSpecialOffer();
    }
    // The JSON holds no end time. A timestamp of 0 becomes a moment long past, so such a slot is
    // closed.
    for (SpecialOfferSaveData& offer : specialOfferSaveDatas)
        offer.EndDateTime = Utils::UnixTimeStampToDateTime(offer.EndTimeStamp);
}

void PlayerDataManager::LoadADViewByCoinShop()
{
    const int today = Today();
    // The default only has to differ from today, so a first run gets the full 5 views. A second
    // start on the same day finds today stored and keeps the remaining count.
    const int previous = Obscured().GetInt("PrevDayOfYearAdViewByCoinShop", today - 1);
    Obscured().SetInt("PrevDayOfYearAdViewByCoinShop", today);
    RemainAdViewByCoinShop = previous == today
                                 ? Obscured().GetInt("RemainCountAdViewByCoinShop", kAdViewsByCoinShopADay)
                                 : kAdViewsByCoinShopADay;
    SaveADViewByCoinShop();
}

void PlayerDataManager::LoadSeasonEventPackageBuyInfo()
{
    IsReceivedSeasonEventSpecialBonus = Obscured().GetBool("IsReceivedSeasonEventSpecialBonus", false);
    // Brings the list back to one entry for each key before the loop writes by index.
    listIsBuyedSeasonEventPackage.assign(kSeasonEventPackageKeys.size(), false);
    for (std::size_t i = 0; i < kSeasonEventPackageKeys.size(); ++i)
        listIsBuyedSeasonEventPackage[i] = Obscured().GetBool(kSeasonEventPackageKeys[i], false);
}

// Step 0 opens at level 27. Steps 1 and 2 count the levels cleared since the step began, as
// IncreasePiggyBankStep sets that counter to 0.
bool PlayerDataManager::IsEnablePiggyBank() const
{
    switch (PiggyBankStep) {
    case 0: return CurrentLevelNo >= kPiggyBankFirstLevel;
    case 1:
    case 2: return PiggyBankClearedStageCount >= kPiggyBankLevelsBetweenSteps[PiggyBankStep];
    default: return false;
    }
}

int PlayerDataManager::GetCurrentPiggyBankMaxJewel() const
{
    // A finished piggy bank has no step to look up; it is not offered, so any capacity does.
    const int step = std::clamp(PiggyBankStep, 0, static_cast<int>(PiggyBankMaxJewelBySteps.size()) - 1);
    return PiggyBankMaxJewelBySteps[step];
}

bool PlayerDataManager::IsPiggyBankFull() const
{
    return PiggyBankJewel >= GetCurrentPiggyBankMaxJewel();
}

void PlayerDataManager::IncreasePiggyBankJewel(int incValue)
{
    // At step 0 the capacity is 400, so 390 plus 50 is kept as 400. The sum saturates first, so
    // that a huge gain cannot wrap round and slip under the cap.
    PiggyBankJewel = std::min(GetCurrentPiggyBankMaxJewel(), PlayerDataStore::SaturatedSum(PiggyBankJewel, incValue));
    SavePiggyBank();
}

void PlayerDataManager::PiggyBankClearedStage()
{
    PiggyBankClearedStageCount = PlayerDataStore::SaturatedSum(PiggyBankClearedStageCount, 1);
    SavePiggyBank();
}

// Empties the bank and restarts the level count for the new step. From step 2 the counter reaches
// 3, the number of capacities, and becomes the finished mark.
void PlayerDataManager::IncreasePiggyBankStep()
{
    PiggyBankJewel = 0;
    PiggyBankClearedStageCount = 0;
    ++PiggyBankStep;
    if (PiggyBankStep >= static_cast<int>(PiggyBankMaxJewelBySteps.size()))
        PiggyBankStep = kPiggyBankFinished;
    SavePiggyBank();
}

void PlayerDataManager::SavePiggyBank()
{
    Obscured().SetInt("PiggyBankStep", PiggyBankStep);
    Obscured().SetInt("PiggyBankJewel", PiggyBankJewel);
    Obscured().SetInt("PiggyBankClearedStage", PiggyBankClearedStageCount);
    Obscured().SetBool("FirstPiggyBank", FirstPiggyBank);
    Obscured().SetBool("FirstPiggyBankFull", FirstPiggyBankFull);
}

void PlayerDataManager::StartStarterPack()
{
    starterPackEndDateTime = Clock::Now().AddHours(kStarterPackHours);
    PlayerDataStore::SetLocalTime(Obscured(), "StarterPackEndTime", starterPackEndDateTime);
}

// Ends the pack through the flag alone, and the flag is stored, so the pack stays closed in later
// runs whatever its end time.
void PlayerDataManager::PurchasedStarterPack()
{
    enableStarterPack = false;
    Obscured().SetBool("EnableStarterPack", enableStarterPack);
}

bool PlayerDataManager::IsStarterPackAvailable() const
{
    return enableStarterPack && starterPackEndDateTime > Clock::Now();
}

// Returns the first open slot, or -1 when there is none or while the starter pack is on offer.
// With slot 0 bought, slot 1 expired and slot 2 running, the result is 2.
int PlayerDataManager::GetAvailableSpecialOfferIndex() const
{
    if (IsStarterPackAvailable())
        return -1;
    const DateTime now = Clock::Now();
    const auto open = std::ranges::find_if(specialOfferSaveDatas, [now](const SpecialOfferSaveData& offer) {
        return !offer.AlreadyPurchased && offer.EndDateTime > now;
    });
    return open == specialOfferSaveDatas.end() ? -1 : static_cast<int>(open - specialOfferSaveDatas.begin());
}

void PlayerDataManager::SaveSpecialOffer()
{
    Obscured().SetInt("SpecialOfferRestartPlayableLevel", SpecialOfferRestartPlayableLevel);
    nlohmann::json list = nlohmann::json::array();
    for (const SpecialOfferSaveData& offer : specialOfferSaveDatas)
        list.push_back({{"EndTimeStamp", offer.EndTimeStamp}, {"AlreadyPurchased", offer.AlreadyPurchased}});
    Obscured().SetString("SpecialOfferSaveData", list.dump());
}

// StepPackageIndex is not written here; IncStepPackageIndex stores it by itself.
void PlayerDataManager::SavePayInfo()
{
    Plain().SetInt("P_Count", PayCount);
    Plain().SetFloat("P_Total", PayTotalDollar);
    Plain().SetInt("P_Date", LastPayUnixTimeStamp);
}

void PlayerDataManager::IncStepPackageIndex()
{
    // Stops at 4, so further calls store the same index again.
    StepPackageIndex = std::min(kMaxStepPackageIndex, StepPackageIndex + 1);
    Plain().SetInt("StepP_Index", StepPackageIndex);
}

void PlayerDataManager::SaveADViewByCoinShop()
{
    Obscured().SetInt("RemainCountAdViewByCoinShop", RemainAdViewByCoinShop);
}

void PlayerDataManager::SaveSeasonEventPackageBuyInfo(bool reset)
{
    // A reset clears the values in memory first, and the writes below then carry the cleared state
    // to the store.
    if (reset) {
        listIsBuyedSeasonEventPackage.assign(kSeasonEventPackageKeys.size(), false);
        IsReceivedSeasonEventSpecialBonus = false;
    }
    for (std::size_t i = 0; i < kSeasonEventPackageKeys.size(); ++i) {
        // The list is public and may be shorter than the keys; a missing entry is stored as not
        // bought.
        const bool bought = i < listIsBuyedSeasonEventPackage.size() && listIsBuyedSeasonEventPackage[i];
        Obscured().SetBool(kSeasonEventPackageKeys[i], bought);
    }
    Obscured().SetBool("IsReceivedSeasonEventSpecialBonus", IsReceivedSeasonEventSpecialBonus);
}

bool PlayerDataManager::CanBuyHeartCharge2HourProduct() const
{
    // Allows one purchase a day. Without a stored day the default lies two days back, so it cannot
    // equal today and the purchase is open.
    return Obscured().GetInt("HeartChargePackDayOfYear", Today() - 2) != Today();
}

void PlayerDataManager::SetBuyHeartCharge2HourProduct()
{
    Obscured().SetInt("HeartChargePackDayOfYear", Today());
}
