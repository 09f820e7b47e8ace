/*
 * Two components that replace a sprite once, in OnStart, and otherwise leave the original in
 * place. One depends on the store platform, the other on the current season event; a change after
 * OnStart is not picked up.
 */
#include "shell/widgets/ChangeSprite.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "playerdata/PlayerDataSeams.h"
#include "shell/GlobalSetting.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(ChangeSpriteForIOS);
REGISTER_COMPONENT(ChangeSpriteSeasonEventCoin);

void ChangeSpriteForIOS::Describe(Fields<ChangeSpriteForIOS>& f)
{
    f.Field("targetSpriteRenderer", &ChangeSpriteForIOS::targetSpriteRenderer);
    f.Field("changeSprite", &ChangeSpriteForIOS::changeSprite);
}

void ChangeSpriteForIOS::OnStart()
{
    if (GlobalSetting::storeMarket == StoreMarket::AppStore && targetSpriteRenderer && changeSprite)
        targetSpriteRenderer->SetSprite(changeSprite);
}

void ChangeSpriteSeasonEventCoin::OnStart()
{
    if (PlayerDataSeams::Instance().currentSeasonEvent() == 0)
        return;
    const Sprite coin = UIManager::Instance()->GetServerRewardItemTypeSprite(ServerItemIndex::SeasonEventCoin);
    const Ref<Image> image = GetComponent<Image>();
    if (coin && image) {
        image->SetSprite(coin);
        // Comes after SetSprite, because the size is taken from the sprite that the image then
        // holds.
        image->SetNativeSize();
    }
}
