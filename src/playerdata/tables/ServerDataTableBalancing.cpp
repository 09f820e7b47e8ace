/*
 * Turns the player's recent luck into a change of a level's moves. A won level raises the winning
 * streak and clears the tries, a lost one does the reverse, and either update is stored straight
 * away. The two getters pick a sheet row by level and a column by counter.
 * LoadDynamicBalancingData has to run before them, since it fetches both counters and sheets.
 * DynamicBalancingOnOff is not consulted here, so testing it is left to the caller.
 */
#include "platform/Preferences.h"
#include "playerdata/tables/ServerDataTable.h"

#include <algorithm>

namespace {

constexpr std::string_view kWinningStreakKey = "DynamicBalancingWinningStreakCount";
constexpr std::string_view kTryKey = "DynamicBalancingTryCount";
// Each row of the sheets serves this many levels, and the last row every level beyond.
constexpr int kLevelsPerRow = 20;
constexpr int kLastRow = 10;

// The entry of the level's row; 0 when the sheet lacks it, so that a short sheet never changes a level by chance.
template <class Rows>
int Entry(const Rows& rows, int level, int index)
{
    // Levels 1 to 20 read row 0, 21 to 40 row 1, and 201 onwards row 10.
    const int row = std::min(kLastRow, (level - 1) / kLevelsPerRow);
    if (row < 0 || row >= std::ssize(rows) || index < 0)
        return 0;
    const std::vector<int>& entries = rows[static_cast<std::size_t>(row)].array;
    return index < std::ssize(entries) ? entries[static_cast<std::size_t>(index)] : 0;
}

} // namespace

void ServerDataTable::LoadDynamicBalancingData()
{
    const Preferences& store = Preferences::Obscured();
    DynamicBalancingWinningStreakCount = store.GetInt(kWinningStreakKey, 0);
    DynamicBalancingTryCount = store.GetInt(kTryKey, 0);
    dynamicBalancingDataSuccess = DynamicBalance_Suc::Load("Table/DynamicBalance_Suc");
    dynamicBalancingDataTry = DynamicBalance_Try::Load("Table/DynamicBalance_Try");
}

int ServerDataTable::GetDynamicBalancingDecreaseMoveCount(int level) const
{
    if (DynamicBalancingWinningStreakCount <= 0)
        return 0;
    // A streak of 1 reads column 0, and 10 wins or more stay on column 9.
    return Entry(dynamicBalancingDataSuccess.dataArray, level, std::min(9, DynamicBalancingWinningStreakCount - 1));
}

int ServerDataTable::GetDynamicBalancingIncreaseMoveCount(int level) const
{
    // Not shifted by one: column 0 belongs to no failures at all, column 10 to ten or more.
    return Entry(dynamicBalancingDataTry.dataArray, level, std::min(10, DynamicBalancingTryCount));
}

void ServerDataTable::IncreaseDynamicBalancingWinningStreakCount()
{
    if (DynamicBalancingWinningStreakCount < std::numeric_limits<int>::max())
        ++DynamicBalancingWinningStreakCount;
    DynamicBalancingTryCount = 0;
    SaveDynamicBalancingData();
}

void ServerDataTable::IncreaseDynamicBalancingTryCount()
{
    DynamicBalancingWinningStreakCount = 0;
    if (DynamicBalancingTryCount < std::numeric_limits<int>::max())
        ++DynamicBalancingTryCount;
    SaveDynamicBalancingData();
}

void ServerDataTable::SaveDynamicBalancingData() const
{
    Preferences& store = Preferences::Obscured();
    store.SetInt(kWinningStreakKey, DynamicBalancingWinningStreakCount);
    store.SetInt(kTryKey, DynamicBalancingTryCount);
}
