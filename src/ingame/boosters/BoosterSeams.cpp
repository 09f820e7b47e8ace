/*
 * Opens the item store through the hook, which learns the booster's type, or else as a bare popup,
 * which does not.
 */
#include "ingame/boosters/BoosterSeams.h"

#include "popups/Popup.h"
#include "popups/PopupManager.h"

void BoosterSeams::OpenItemStore(Booster::BoosterType type)
{
    if (openItemStore) {
        openItemStore(type);
        return;
    }
    if (Popup* const store = PopupManager::Instance()->Create(PopupType::PopupInGameItemStore))
        store->BaseOpen();
}
