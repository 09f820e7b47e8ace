/*
 * Places a character under this object through the UI manager and gives it back to the character
 * pool. MainCharInPopup and MainCharSpawn place it in OnStart and return it in OnDestroy;
 * MainCharShow places it on each enable and returns it through HideMainChar.
 */
#include "shell/widgets/MainCharPlacement.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Pool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ingame/pools/GamePools.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(MainCharInPopup);
REGISTER_COMPONENT(MainCharShow);
REGISTER_COMPONENT(MainCharSpawn);

void MainCharPlacement::Describe(Fields<MainCharPlacement>& f)
{
    f.Field("MainCharNo", &MainCharPlacement::MainCharNo);
    f.Field("Expression", &MainCharPlacement::Expression);
}

void MainCharPlacement::Place()
{
    MainChar = UIManager::Instance()->SetMainChar(MainCharNo, GetTransform(), Expression, 0);
}

void MainCharPlacement::ReturnToPool()
{
    const Ref<Pool> pool = GamePools::PoolChar();
    if (!MainChar || !pool)
        return;
    const Ref<GameObject> character{MainChar->GetObject()};
    // `MainChar` is not cleared, so a second call gets this far again; the check avoids despawning
    // a character that is already back.
    if (pool->IsSpawned(character))
        pool->Despawn(character);
}

void MainCharInPopup::OnStart()
{
    Place();
    // Hidden until the delay is over and the rise begins.
    if (MainChar)
        MainChar->GetObject().SetActive(false);
    RectTransform& rect = RectTransform::Of(GetObject());
    const Ref<Transform> character = MainChar;
    // From below the window up to where the content put it.
    Tweens::AnchoredMoveYTo(rect, kRiseFromY, kRiseSeconds)
        .SetEase(Ease::OutBack)
        .SetDelay(kRiseDelay)
        .From()
        .OnStart(*this, [character] {
            // The character may be gone by the time the delayed tween starts.
            if (character)
                character->GetObject().SetActive(true);
        });
}

void MainCharInPopup::OnDestroy()
{
    ReturnToPool();
}

void MainCharShow::OnEnable()
{
    Place();
}

void MainCharShow::HideMainChar()
{
    ReturnToPool();
}

void MainCharSpawn::OnStart()
{
    Place();
}

void MainCharSpawn::OnDestroy()
{
    ReturnToPool();
}
