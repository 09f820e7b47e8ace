#pragma once

// The analytics counters that the match engine raises during a level, gathered in one place so that the rules read
// without the scratch record's details.
namespace MatchAnalytics {

enum class MadeSpecial { Box, Area, Line, Rainbow };

// A special made on a chip of the last swap.
void CountMadeSpecial(MadeSpecial kind);
// The first swap of a level: 0 without a tutorial pair, 1 on the tutorial cells, -1 elsewhere.
void RecordTutorialPlay(int value);
void CountUnmatchedMove();
void CountUsedMove();

} // namespace MatchAnalytics
