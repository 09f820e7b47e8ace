/*
 * Builds, for blockers, chips and goals, a map from each kind to its first episode. The chip and
 * goal checks look their kind up through IsListedFrom, while the blocker check allows everything
 * without consulting its map.
 */
#include "playerdata/tables/EnableEpisode.h"

namespace {

// The treasure blocks arrive with this episode; every other kind is there from the start.
constexpr int kTreasureEpisode = 45001;

// An unlisted kind is refused, and the listed episode itself already counts: with an entry of 0,
// episode 0 passes.
template <class Kind>
bool IsListedFrom(const std::map<Kind, int>& table, Kind type, int episodeNo)
{
    const auto found = table.find(type);
    return found != table.end() && episodeNo >= found->second;
}

} // namespace

const std::map<IBlockType, int>& EnableEpisodeBlockType::Table()
{
    // Built once, on the first call, and shared afterwards, so the returned reference stays valid
    // between calls.
    static const std::map<IBlockType, int> table = [] {
        std::map<IBlockType, int> kinds;
        // Walks the enum by number up to and including Lipstick, so a kind added after it is not
        // listed until this bound moves.
        for (int code = 0; code <= static_cast<int>(IBlockType::Lipstick); ++code) {
            const auto type = static_cast<IBlockType>(code);
            if (type != IBlockType::DiggingBlock && type != IBlockType::GreenSlimeChild &&
                type != IBlockType::DiggingBlank)
                kinds.emplace(type, 0);
        }
        // Assigns instead of using emplace, which would keep a 0 already entered by the loop
        // above.
        for (int code = static_cast<int>(IBlockType::Digging_HP1_Treasure_G1);
             code <= static_cast<int>(IBlockType::Digging_HP3_Treasure_G3); ++code)
            kinds[static_cast<IBlockType>(code)] = kTreasureEpisode;
        return kinds;
    }();
    return table;
}

bool EnableEpisodeBlockType::IsEnable(IBlockType /*type*/, int /*episodeNo*/)
{
    return true;
}

const std::map<ChipType, int>& EnableEpisodeChip::Table()
{
    static const std::map<ChipType, int> table = [] {
        std::map<ChipType, int> kinds;
        for (int code = 0; code <= static_cast<int>(ChipType::NumberChocolate); ++code)
            kinds.emplace(static_cast<ChipType>(code), 0);
        return kinds;
    }();
    return table;
}

bool EnableEpisodeChip::IsEnable(ChipType type, int episodeNo)
{
    return IsListedFrom(Table(), type, episodeNo);
}

const std::map<CollectBlockType, int>& EnableEpisodeCollect::Table()
{
    static const std::map<CollectBlockType, int> table = [] {
        // Null is listed by name, so it is present even if its code lies outside the loop's range;
        // emplace leaves the entry alone if the loop meets it again.
        std::map<CollectBlockType, int> kinds{{CollectBlockType::Null, 0}};
        for (int code = 0; code <= static_cast<int>(CollectBlockType::CombChip); ++code)
            kinds.emplace(static_cast<CollectBlockType>(code), 0);
        return kinds;
    }();
    return table;
}

bool EnableEpisodeCollect::IsEnable(CollectBlockType type, int episodeNo)
{
    return IsListedFrom(Table(), type, episodeNo);
}
