#pragma once

#include "engine/routine/Routine.h"
#include "shell/MonoSingleton.h"

#include <map>
#include <vector>

class GameObject;
class Transform;

enum class BannerType { BannerNone = -1, BannerUpdate = 0, GettingToken = 1, CompleteQuest = 2, Max = 3 };

constexpr std::string_view EnumNames(BannerType)
{
    return "BannerNone=-1 BannerUpdate GettingToken CompleteQuest Max";
}

// The templates of the banners by kind: kind i uses template i.
class BannerList final : public Component {
public:
    static void Describe(Fields<BannerList>& f);

    void OnCreate() override;
    // Null for a kind without a template.
    Ref<GameObject> GetBanner(BannerType type) const;

    std::vector<BannerType> listBannerType;
    std::vector<Ref<GameObject>> listBannerObject;
    std::map<BannerType, Ref<GameObject>> dicBannerList;
};

// A bar that slides in at the top of the screen, stays two seconds and slides out by itself, unless it is told to
// stay. It destroys itself at the end of its slide out.
class Banner : public Component {
public:
    static constexpr float kFromY = 65.f;

    static void Describe(Fields<Banner>& f);

    void OnStart() override;
    virtual void CloseBanner();

    float fromY = 0.f;
    bool isShowing = false;
    Ref<GameObject> ObjectMainView;
    bool stopShowDelay = false;
    float tweenValueInTime = 0.4f;
    float tweenValueOutTime = 0.45f;
    float tweenValueShowingTime = 2.f;

private:
    Routine Life();
};

// Tells the player that the store has a newer version; its button opens the store's page.
class BannerUpdateNotification final : public Banner {
public:
    static void Describe(Fields<BannerUpdateNotification>& f);

    void CloseBanner() override;
    void PressGoToMarketButton();
};

// Opens banners by kind over everything. It stands in the first scene and lives for the whole run; the store-version
// check reaches it through the server layer's seam.
class BannerManager final : public MonoSingleton<BannerManager> {
public:
    static void Describe(Fields<BannerManager>& f);

    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

    // Null when the kind has no template.
    Banner* Open(BannerType type);
    void Close();

    Ref<GameObject> PrefabBannerList;
    Ref<BannerList> m_BannerList;
    Ref<Transform> ParentPopupGroup;
    static inline int OpenedBannerCount = 0;

private:
    void EnsureList();
};
