/*
 * Drives four separate in-game display components: the booster tutorial overlay, the depth
 * numbers, the treasure goal and the star score target. Callers push numbers or indexes in, and
 * the methods turn them straight into sprites, texts and active states. Order matters in three of
 * them. Buttons have to be registered before the overlay is enabled, and the treasure and score
 * components need SetData before their updates, because those updates work from the counts and
 * lists that it stores.
 */
#include "ingame/display/InGameUIExtras.h"

#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "playerdata/PlayerDataManager.h"
#include "shell/Utils.h"

#include <cmath>

REGISTER_COMPONENT(InGameUIBoosterUsingGuide);
REGISTER_COMPONENT(InGameTextDepth);
REGISTER_COMPONENT(InGameUICollectBlockTreasure);
REGISTER_COMPONENT(InGameUIScoreTarget);

namespace {

constexpr std::string_view kNumberBadge = "Button_number";
constexpr float kGuideNudge = 0.001f;

// The badge is looked up by name under the button, and a button without one is left as it is.
void ShowNumberBadge(const Ref<Button>& button, bool shown)
{
    if (!button)
        return;
    if (const Ref<Transform> badge = button->GetTransform().Find(kNumberBadge))
        badge->GetObject().SetActive(shown);
}

// An empty sprite leaves the image's current picture in place, so callers can pass the result of a
// failed lookup straight in.
void SetNative(const Ref<Image>& image, const Sprite& sprite)
{
    if (!image || !sprite)
        return;
    image->SetSprite(sprite);
    // Follows SetSprite so that the size is taken with the new picture in place.
    image->SetNativeSize();
}

} // namespace

// boosterButtons, registComplete and tempDir are left out because they are run-time state, not
// scene data.
void InGameUIBoosterUsingGuide::Describe(Fields<InGameUIBoosterUsingGuide>& f)
{
    f.Field("bg", &InGameUIBoosterUsingGuide::bg);
    f.Field("boardTopLocalPositionAboutGuide", &InGameUIBoosterUsingGuide::boardTopLocalPositionAboutGuide);
    f.Field("boosterIcon", &InGameUIBoosterUsingGuide::boosterIcon);
    f.Field("boosterIconShadow", &InGameUIBoosterUsingGuide::boosterIconShadow);
    f.Field("circle", &InGameUIBoosterUsingGuide::circle);
    f.Field("SpriteBoosterIcon", &InGameUIBoosterUsingGuide::SpriteBoosterIcon);
    f.Field("textGuide", &InGameUIBoosterUsingGuide::textGuide);
    f.Operation("TurnOnOnlyOneBoosterUI", &InGameUIBoosterUsingGuide::TurnOnOnlyOneBoosterUI);
    f.Operation("SetIconImage", &InGameUIBoosterUsingGuide::SetIconImage);
    f.Operation("SetIconOn", &InGameUIBoosterUsingGuide::SetIconOn);
    f.Operation("SetIconOff", &InGameUIBoosterUsingGuide::SetIconOff);
    f.Operation("SetBackGroundOn", &InGameUIBoosterUsingGuide::SetBackGroundOn);
    f.Operation("SetBackGroundOff", &InGameUIBoosterUsingGuide::SetBackGroundOff);
}

// The order of these calls gives each button the index that TurnOnOnlyOneBoosterUI compares with
// uiIndex. The first call also unlocks OnEnable and OnDisable, which do nothing until then.
void InGameUIBoosterUsingGuide::RegistBoosterButton(Ref<Button> button)
{
    boosterButtons.push_back(button);
    registComplete = true;
}

void InGameUIBoosterUsingGuide::OnEnable()
{
    if (!registComplete)
        return;
    for (const Ref<Button>& button : boosterButtons)
        ShowNumberBadge(button, false);
    // The height is the anchor's distance from its parent's origin with the sign dropped: a local
    // y of -320 gives a size delta of (0, 320).
    if (boardTopLocalPositionAboutGuide)
        if (const Ref<RectTransform> rect = GetComponent<RectTransform>())
            rect->SetSizeDelta({0.f, std::abs(boardTopLocalPositionAboutGuide->LocalPosition().y)});
}

void InGameUIBoosterUsingGuide::OnDisable()
{
    if (!registComplete)
        return;
    const int shufflesLeft =
        PlayerDataManager::Instance()->BoosterCount.at(static_cast<std::size_t>(Booster::BoosterType::Shuffle));
    for (const Ref<Button>& button : boosterButtons) {
        if (!button)
            continue;
        // Undoes the lock from TurnOnOnlyOneBoosterUI, which can leave all buttons but one
        // disabled.
        button->SetInteractable(true);
        // The shuffle button is recognised by its object name, such as "BoosterShuffle". It is the
        // one button whose badge stays hidden at a count of zero; the others get theirs back
        // whatever the count.
        const bool emptyShuffle = button->GetObject().Name().find("Shuffle") != std::string::npos && shufflesLeft == 0;
        ShowNumberBadge(button, !emptyShuffle);
    }
}

// Buttons are matched by registration index. An index outside the list, such as -1, disables them
// all and leaves the circle where it was.
void InGameUIBoosterUsingGuide::TurnOnOnlyOneBoosterUI(int uiIndex)
{
    if (boosterIcon)
        boosterIcon->GetObject().SetActive(true);
    if (textGuide) {
        Transform& text = textGuide->GetTransform();
        // The text shifts by 0.001 and the direction flips after each call, so two calls cancel
        // out and the text does not drift however often this runs.
        text.SetLocalPosition(text.LocalPosition() + Vector3{static_cast<float>(tempDir) * kGuideNudge, 0.f, 0.f});
        tempDir = -tempDir;
    }
    for (std::size_t index = 0; index < boosterButtons.size(); ++index)
        if (boosterButtons[index])
            boosterButtons[index]->SetInteractable(static_cast<int>(index) == uiIndex);
    if (circle && uiIndex >= 0 && uiIndex < static_cast<int>(boosterButtons.size()) && boosterButtons[uiIndex]) {
        circle->GetTransform().SetPosition(boosterButtons[uiIndex]->GetTransform().Position());
        circle->SetActive(true);
    }
}

void InGameUIBoosterUsingGuide::SetIconImage(int boosterType)
{
    // An unknown booster index keeps the icon and its shadow as they were.
    if (boosterType < 0 || boosterType >= static_cast<int>(SpriteBoosterIcon.size()))
        return;
    SetNative(boosterIcon, SpriteBoosterIcon[boosterType]);
    SetNative(boosterIconShadow, SpriteBoosterIcon[boosterType]);
}

void InGameUIBoosterUsingGuide::SetIconOn()
{
    for (const Ref<Image>& icon : {boosterIcon, boosterIconShadow})
        if (icon)
            icon->SetEnabled(true);
}

void InGameUIBoosterUsingGuide::SetIconOff()
{
    for (const Ref<Image>& icon : {boosterIcon, boosterIconShadow})
        if (icon)
            icon->SetEnabled(false);
}

void InGameUIBoosterUsingGuide::SetBackGroundOn()
{
    if (bg)
        bg->SetActive(true);
}

void InGameUIBoosterUsingGuide::SetBackGroundOff()
{
    if (bg)
        bg->SetActive(false);
}

void InGameTextDepth::Describe(Fields<InGameTextDepth>& f)
{
    f.Field("digitFont", &InGameTextDepth::digitFont);
    f.Field("ImageCurrent", &InGameTextDepth::ImageCurrent);
    f.Field("ImageMax", &InGameTextDepth::ImageMax);
}

void InGameTextDepth::SetNumber(int currentNumber, int maxNumber)
{
    // Each sprite is a whole number, not a single digit: 1 uses digitFont[0] and 10 uses
    // digitFont[9]. A number outside the list gives an empty sprite, so SetNative keeps the
    // earlier picture.
    const auto entry = [this](int number) {
        return number >= 1 && number <= static_cast<int>(digitFont.size()) ? digitFont[number - 1] : Sprite{};
    };
    SetNative(ImageCurrent, entry(currentNumber));
    SetNative(ImageMax, entry(maxNumber));
}

void InGameUICollectBlockTreasure::Describe(Fields<InGameUICollectBlockTreasure>& f)
{
    f.Field("SpriteGrey", &InGameUICollectBlockTreasure::SpriteGrey);
    f.Field("SpriteColour", &InGameUICollectBlockTreasure::SpriteColour);
    f.Field("icons", &InGameUICollectBlockTreasure::icons);
}

void InGameUICollectBlockTreasure::SetData(int g1Count, int g2Count, int g3Count)
{
    g1 = g1Count;
    g2 = g2Count;
    g3 = g3Count;
    if (icons.empty() || !icons.front())
        return;
    // Held as its own Ref, because push_back below may reallocate icons and would leave a
    // reference into the vector dangling.
    const Ref<Image> first = icons.front();
    const int total = g1 + g2 + g3;
    while (static_cast<int>(icons.size()) < total) {
        const Ref<GameObject> copy = Instantiate(Ref<GameObject>{first->GetObject()}, first->GetTransform().Parent());
        // Named by its index in icons, since the size is read before the push: the first copy is
        // "1".
        copy->SetName(std::to_string(icons.size()));
        icons.push_back(copy->GetComponent<Image>());
    }
    const auto grey = [this](int grade) {
        return grade - 1 < static_cast<int>(SpriteGrey.size()) ? SpriteGrey[grade - 1] : Sprite{};
    };
    for (int index = 0; index < static_cast<int>(icons.size()); ++index) {
        // Icons run from the highest grade down. With g1 = 2, g2 = 1 and g3 = 1, icon 0 is grade
        // 3, icon 1 is grade 2, and icons 2 and 3 are grade 1.
        const int grade = index < g3 ? 3 : index < g3 + g2 ? 2 : 1;
        if (icons[index])
            icons[index]->SetSprite(grey(grade));
    }
}

// targetCount is the number still to find in that grade, so a grade's icons light up from left to
// right. With g1 = 2, g2 = 1 and g3 = 1, grade 1 with one left gives 4 - 1 - 1 = icon 2, and with
// none left icon 3. An unknown grade keeps index at -1 and changes nothing.
void InGameUICollectBlockTreasure::UpdateTargetCount(int targetCount, int grade)
{
    int index = -1;
    if (grade == 3)
        index = g3 - targetCount - 1;
    else if (grade == 2)
        index = g2 + g3 - targetCount - 1;
    else if (grade == 1)
        index = g1 + g2 + g3 - targetCount - 1;
    if (index < 0 || index >= static_cast<int>(icons.size()) || !icons[index] ||
        grade - 1 >= static_cast<int>(SpriteColour.size()))
        return;
    icons[index]->SetSprite(SpriteColour[grade - 1]);
    Transform& icon = icons[index]->GetTransform();
    Tweens::NewSequence().Append(Tweens::ScaleTo(icon, 1.4f, 0.15f)).Append(Tweens::ScaleTo(icon, 1.f, 0.15f));
}

void InGameUIScoreTarget::Describe(Fields<InGameUIScoreTarget>& f)
{
    f.Field("ImageItem", &InGameUIScoreTarget::ImageItem);
    f.Field("TextScore", &InGameUIScoreTarget::TextScore);
}

// Starts again at the first target; an empty list leaves the text unchanged.
void InGameUIScoreTarget::SetData(const std::vector<int>& starPoint, const std::vector<int>& bonusRewardItemIndex)
{
    targets = starPoint;
    rewards = bonusRewardItemIndex;
    current = 0;
    if (TextScore && !targets.empty())
        TextScore->SetText(Utils::GetCurrencyNumberString(targets.front()));
}

void InGameUIScoreTarget::UpdateScore(int score)
{
    // One call moves on by one target at most. The last condition stops at the final reward: with
    // three rewards, current goes no further than 2.
    if (current < targets.size() && score >= targets[current] && current + 1 < rewards.size())
        ChangeTarget();
}

void InGameUIScoreTarget::ChangeTarget()
{
    ++current;
    // Runs before the early return below, so the text is right even while the display is hidden
    // and no effect can be shown.
    if (TextScore && current < targets.size())
        TextScore->SetText(Utils::GetCurrencyNumberString(targets[current]));
    if (!GetObject().IsActiveInHierarchy() || !ImageItem || !GamePools::IsEnablePoolGameEffect())
        return;
    if (const Ref<GameObject> effect =
            SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::CollectBonusReward)) {
        effect->GetTransform().SetParent(ImageItem->GetTransform(), false);
        effect->GetTransform().SetLocalPosition({});
        // Returned to the pool after one second instead of being destroyed.
        GamePools::PoolGameEffect()->Despawn(effect, 1.f);
    }
}
