/*
 * Creates banners from templates chosen by kind and runs each one's slide in, stay and slide out.
 * BannerManager makes a BannerList, asks it for the template, and places the copy under the popup
 * group; from there the banner's own Life routine moves, closes and destroys it. The two sides
 * share OpenedBannerCount, which Open raises and CloseBanner lowers.
 */
#include "services/promotion/BannerManager.h"

#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "platform/Desktop.h"
#include "playerdata/net/NetSeams.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <algorithm>

REGISTER_COMPONENT(BannerList);
REGISTER_COMPONENT(Banner);
REGISTER_COMPONENT(BannerUpdateNotification);
REGISTER_COMPONENT(BannerManager);

void BannerList::Describe(Fields<BannerList>& f)
{
    f.Field("listBannerType", &BannerList::listBannerType);
    f.Field("listBannerObject", &BannerList::listBannerObject);
}

// Pairs the two lists by index and ignores the surplus of the longer one: three kinds with two
// templates leave the third kind without one. A kind listed twice keeps its last template.
void BannerList::OnCreate()
{
    dicBannerList.clear();
    const std::size_t count = std::min(listBannerType.size(), listBannerObject.size());
    for (std::size_t i = 0; i < count; ++i)
        dicBannerList[listBannerType[i]] = listBannerObject[i];
}

Ref<GameObject> BannerList::GetBanner(BannerType type) const
{
    const auto found = dicBannerList.find(type);
    return found != dicBannerList.end() ? found->second : Ref<GameObject>{};
}

void Banner::Describe(Fields<Banner>& f)
{
    f.Field("ObjectMainView", &Banner::ObjectMainView);
    f.Field("stopShowDelay", &Banner::stopShowDelay);
    f.Field("tweenValueInTime", &Banner::tweenValueInTime);
    f.Field("tweenValueOutTime", &Banner::tweenValueOutTime);
    f.Field("tweenValueShowingTime", &Banner::tweenValueShowingTime);
}

void Banner::OnStart()
{
    fromY = kFromY;
    if (ObjectMainView)
        ObjectMainView->GetTransform().SetLocalPosition({0.f, fromY, 0.f});
    StartRoutine(Life());
}

// The hide's sound comes a quarter of the way up, so that it is heard as the bar leaves.
Routine Banner::Life()
{
    // The bar travels from y 65 to -65 and later back to 65, both ends taken from fromY.
    Tweens::LocalMoveYTo(ObjectMainView, -fromY, tweenValueInTime).SetEase(Ease::OutCubic);
    SoundSFX::Play(SFXIndex::SlidePopupShow);
    co_await Seconds(tweenValueInTime);
    isShowing = true;
    co_await Seconds(tweenValueShowingTime);
    isShowing = false;
    // Read only after the showing time, so it can still be set while the bar is up. The routine
    // then ends here, and the bar stays without being closed or destroyed.
    if (stopShowDelay)
        co_return;
    Tweens::LocalMoveYTo(ObjectMainView, fromY, tweenValueOutTime).SetEase(Ease::InCubic);
    // The two waits must add up to the whole slide, so that the object is destroyed as the
    // movement ends. With the default times the slide out starts at 2.4 s, the sound comes at
    // about 2.51 s and the end at 2.85 s.
    co_await Seconds(tweenValueOutTime * 0.25f);
    SoundSFX::Play(SFXIndex::SlidePopupHide);
    co_await Seconds(tweenValueOutTime * 0.75f);
    CloseBanner();
    Destroy(Ref<Entity>{&GetObject()});
}

// Virtual, and called by Life just before the object is destroyed. An override must call this one
// to keep the count right.
void Banner::CloseBanner()
{
    --BannerManager::OpenedBannerCount;
}

void BannerUpdateNotification::Describe(Fields<BannerUpdateNotification>& f)
{
    f.Base<Banner>();
    f.Operation("PressGoToMarketButton", &BannerUpdateNotification::PressGoToMarketButton);
}

void BannerUpdateNotification::CloseBanner()
{
    Banner::CloseBanner();
}

void BannerUpdateNotification::PressGoToMarketButton()
{
    Desktop::OpenUrl(UIManager::StoreURL());
}

void BannerManager::Describe(Fields<BannerManager>& f)
{
    f.Field("PrefabBannerList", &BannerManager::PrefabBannerList);
    f.Field("ParentPopupGroup", &BannerManager::ParentPopupGroup);
}

void BannerManager::OnCreate()
{
    MonoSingleton::OnCreate();
    // The manager is looked up when the seam is called, and the banner that Open returns is
    // ignored.
    NetSeams::Instance().openUpdateBanner = [] { BannerManager::Instance()->Open(BannerType::BannerUpdate); };
}

void BannerManager::OnDestroy()
{
    NetSeams::Instance().openUpdateBanner = [] {};
}

void BannerManager::OnStart()
{
    EnsureList();
}

// Called from OnStart and again from Open, so a banner can be opened before OnStart has run. Once
// the list is found, further calls do nothing.
void BannerManager::EnsureList()
{
    if (m_BannerList || !PrefabBannerList)
        return;
    const Ref<GameObject> list = Instantiate(PrefabBannerList, Ref<Transform>{GetTransform()});
    if (list)
        m_BannerList = list->GetComponent<BannerList>();
}

Banner* BannerManager::Open(BannerType type)
{
    EnsureList();
    ++OpenedBannerCount;
    const Ref<GameObject> prefab = m_BannerList ? m_BannerList->GetBanner(type) : Ref<GameObject>{};
    if (!prefab)
        return nullptr;
    const Ref<GameObject> made = Instantiate(prefab);
    made->GetTransform().SetParent(ParentPopupGroup ? ParentPopupGroup : Ref<Transform>{GetTransform()}, false);
    made->GetTransform().SetLocalPosition({});
    made->SetActive(true);
    // Also null when the template carries no Banner. The caller does not own the result and must
    // not keep it, since the banner destroys itself after its slide out.
    return made->GetComponent<Banner>().Get();
}

void BannerManager::Close()
{
    --OpenedBannerCount;
}
