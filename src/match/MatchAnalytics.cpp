/*
 * Adds the match engine's events to the one shared scratch record, AppEventManager::m_TempBox; the
 * counts pile up there, and nothing here resets them.
 */
#include "match/MatchAnalytics.h"

#include "services/analytics/AppEventManager.h"

void MatchAnalytics::CountMadeSpecial(MadeSpecial kind)
{
    AppEventTempBox& box = AppEventManager::m_TempBox;
    switch (kind) {
    case MadeSpecial::Box: ++box.howManyMakeBlock2x2; break;
    case MadeSpecial::Area: ++box.howManyMakeBlock3x3; break;
    case MadeSpecial::Line: ++box.howManyMakeBlock4x1; break;
    case MadeSpecial::Rainbow: ++box.howManyMakeBlock5x1; break;
    }
}

void MatchAnalytics::RecordTutorialPlay(int value)
{
    // Assigned rather than added, so a later call replaces the earlier answer.
    AppEventManager::m_TempBox.didAreaTutorialPlay = value;
}

void MatchAnalytics::CountUnmatchedMove()
{
    ++AppEventManager::m_TempBox.GameUnMatchedMoveBlockCount;
}

void MatchAnalytics::CountUsedMove()
{
    ++AppEventManager::m_TempBox.UsedMoveCount;
}
