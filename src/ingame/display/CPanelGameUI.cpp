/*
 * Keeps the level's score, moves and stars on screen, passes goal and booster updates to
 * varPortrait, and builds the mask around the board. Reset comes first for a level, as it sets the
 * star scores that PlaceScoreStars and ShowScore work from. SetTargetScore only sets the ends of a
 * count; OnFrame moves the shown score between them, and ShowScore draws it and lights the stars.
 * The finished mask is kept in UIManager, where EnableGameCameraMasking picks it up.
 */
#include "ingame/display/CPanelGameUI.h"

#include "board/BoardManager.h"
#include "engine/core/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame/boosters/ButtonBooster.h"
#include "ingame/display/InGameUIOrientationVariable.h"
#include "leveldata/pieces/MapDataCollectBlock.h"
#include "match/GameMain.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "shell/Utils.h"
#include "shell/ui/UIManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

REGISTER_COMPONENT(CPanelGameUI);

namespace {

// Shares of the count per second: at 4 the score reaches its target in about a quarter of a
// second.
constexpr float kScoreCountRate = 4.f;
constexpr float kMovePunchScale = 2.f;
constexpr float kMovePunchSeconds = 0.2f;
constexpr float kStarPunchSeconds = 0.4f;

// Goal codes whose icons carry a name of their own; any other code's icon is "board/goal_" and the code in lower
// case, its points as underscores.
constexpr std::pair<std::string_view, std::string_view> kGoalIcons[] = {
    {"N1", "board/goal_red"},      {"N2", "board/goal_orange"}, {"N3", "board/goal_yellow"},
    {"N4", "board/goal_green"},    {"N5", "board/goal_blue"},   {"N6", "board/goal_purple"},
    {"N0B", "board/goal_bomb"},    {"N0H", "board/goal_hline"}, {"N0V", "board/goal_vline"},
    {"N0W", "board/goal_rainbow"}, {"N0L", "board/goal_candy"},
};

std::string IconSpriteName(std::string_view code)
{
    for (const auto& [known, sprite] : kGoalIcons)
        if (known == code)
            return std::string{sprite};
    std::string name{"board/goal_"};
    // A code such as "N7.A" becomes "board/goal_n7_a". The cast to unsigned char is needed because
    // tolower is undefined for negative char values other than EOF.
    for (const char c : code)
        name += c == '.' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

void CPanelGameUI::Describe(Fields<CPanelGameUI>& f)
{
    f.Base<CPanel>();
    f.Field("ImageBGMask", &CPanelGameUI::ImageBGMask);
    f.Field("ObjBGMask", &CPanelGameUI::ObjBGMask);
    f.Field("ImageGameMaskBG", &CPanelGameUI::ImageGameMaskBG);
    f.Field("IsOrientationPortrait", &CPanelGameUI::IsOrientationPortrait);
    f.Field("ObjOptionButton", &CPanelGameUI::ObjOptionButton);
    f.Field("ObjSeasonEventCoin", &CPanelGameUI::ObjSeasonEventCoin);
    f.Field("TextSeasonEventCountCount", &CPanelGameUI::TextSeasonEventCountCount);
    f.Field("TextScore", &CPanelGameUI::TextScore);
    f.Field("ImageScoreFill", &CPanelGameUI::ImageScoreFill);
    f.Field("ImageScoreStars", &CPanelGameUI::ImageScoreStars);
    f.Field("SpriteStarOn", &CPanelGameUI::SpriteStarOn);
    f.Field("SpriteStarOff", &CPanelGameUI::SpriteStarOff);
    f.Field("orangeColor", &CPanelGameUI::orangeColor);
    f.Field("redColor", &CPanelGameUI::redColor);
    f.Field("yellowColor", &CPanelGameUI::yellowColor);
    f.Field("TestVersionWatermark", &CPanelGameUI::TestVersionWatermark);
    f.Field("varPortrait", &CPanelGameUI::varPortrait);
}

CPanelGameUI* CPanelGameUI::Instance()
{
    // Covers a call made before OnCreate has set the pointer; the result is still null when the
    // scene holds no display.
    if (!_instance)
        _instance = FindInScene<CPanelGameUI>();
    return _instance.Get();
}

std::string CPanelGameUI::GetCollectIconNormalBlockName(std::string_view blockTypeName)
{
    return "UI/CollectIcon/" + std::string{blockTypeName};
}

Sprite CPanelGameUI::GetCollectIconSprite(std::string_view blockTypeName)
{
    return Sprite::Find(IconSpriteName(blockTypeName));
}

void CPanelGameUI::OnCreate()
{
    _instance = this;
    // The hook captures nothing and asks Instance on each call, so it holds no pointer of its own
    // to a display that may be gone.
    PlayerDataSeams::Instance().updateTextBoosterCount = [] {
        if (CPanelGameUI* const display = Instance())
            display->UpdateTextBoosterCount();
    };
}

void CPanelGameUI::OnStart()
{
    if (ObjOptionButton)
        ObjOptionButton->SetActive(false);
    if (TestVersionWatermark)
        TestVersionWatermark->SetActive(false);
    if (ObjSeasonEventCoin)
        ObjSeasonEventCoin->SetActive(PlayerDataSeams::Instance().currentSeasonEvent() != 0);
}

void CPanelGameUI::Reset(int startScore, int moveCount, const std::vector<int>& starPosition,
                         const std::vector<MapDataCollectBlock>& collectBlocks, int gid)
{
    // With all three equal OnFrame has nothing to count, and the start score shows at once.
    targetScore = oldScore = _currentScore = startScore;
    lerpScoreTimeDuration = 1.f;
    starScores = starPosition;
    // Zeroed before ShowScore, which then lights each star that the start score already reaches.
    starsLit = 0;
    PlaceScoreStars();
    ShowScore();
    SetMoveCount(moveCount);
    if (varPortrait)
        varPortrait->Reset(collectBlocks, starPosition, gid);
}

void CPanelGameUI::SetMoveCount(int moveCount)
{
    _currentMoveCount = moveCount;
    if (!varPortrait || !varPortrait->TextMoveCount)
        return;
    Text& text = *varPortrait->TextMoveCount;
    text.SetText(std::to_string(moveCount));
    const bool bonusTime = GameMain::main && GameMain::main->isBonusTime;
    // Six moves left are yellow; five or fewer turn orange and red and make the counter jump,
    // except in bonus time, which keeps the calm colours at any count.
    if (moveCount > kWarningMoves || bonusTime) {
        text.SetColor(yellowColor);
        text.SetGradientBottom(orangeColor);
        return;
    }
    text.SetColor(orangeColor);
    text.SetGradientBottom(redColor);
    Transform& counter = text.GetTransform();
    // A jump still running is stopped and its scale put back, or the new one would start from a
    // half-grown counter.
    Tweens::Kill(counter);
    counter.SetLocalScale(Vector3::One());
    Tweens::NewSequence()
        .Append(Tweens::ScaleTo(counter, kMovePunchScale, kMovePunchSeconds))
        .Append(Tweens::ScaleTo(counter, 1.f, kMovePunchSeconds));
}

void CPanelGameUI::SetTargetScore(int score)
{
    // Counting starts from the number on screen, so a new target in mid-count causes no leap. A
    // target at or below that number starts no count.
    oldScore = _currentScore;
    targetScore = score;
    lerpScoreTimeDuration = 0.f;
}

void CPanelGameUI::OnFrame()
{
    CPanel::OnFrame();
    if (oldScore >= targetScore)
        return;
    // Read before the time is added, so the first frame still shows the old score. From 100 to
    // 500, a t of 0.5 shows 300.
    const float t = std::min(lerpScoreTimeDuration, 1.f);
    _currentScore = static_cast<int>(static_cast<float>(oldScore) + static_cast<float>(targetScore - oldScore) * t);
    lerpScoreTimeDuration += kScoreCountRate * Time::Delta();
    // Closes the count: with both ends equal, the next frames return early.
    if (t >= 1.f)
        oldScore = targetScore;
    ShowScore();
}

void CPanelGameUI::PlaceScoreStars()
{
    // The last star's score stands for the full length of the bar; a minimum of 1 keeps the
    // division below valid.
    const float top = starScores.empty() ? 0.f : static_cast<float>(std::max(starScores.back(), 1));
    const float length = varPortrait ? varPortrait->StarPositionLength : 0.f;
    for (std::size_t index = 0; index < ImageScoreStars.size(); ++index) {
        const Ref<Image>& star = ImageScoreStars[index];
        if (!star)
            continue;
        star->GetObject().SetActive(index < starScores.size());
        star->SetSprite(SpriteStarOff);
        if (index >= starScores.size())
            continue;
        // Along the bar from its left end, at the share of the top star's score.
        Transform& mark = star->GetTransform();
        const float along = static_cast<float>(starScores[index]) / top;
        // Half a length is taken off because positions count from the bar's middle: length 200 and
        // star scores 100, 200 and 400 give -50, 0 and 100.
        mark.SetLocalPosition({length * (along - 0.5f), mark.LocalPosition().y, mark.LocalPosition().z});
    }
}

void CPanelGameUI::ShowScore()
{
    if (TextScore)
        TextScore->SetText(Utils::GetCurrencyNumberString(_currentScore));
    if (ImageScoreFill && !starScores.empty())
        ImageScoreFill->SetFillAmount(static_cast<float>(_currentScore) /
                                      static_cast<float>(std::max(starScores.back(), 1)));
    // A loop, as one step of the score can pass several stars. starsLit only moves forward until
    // the next Reset, so a star jumps once; the scores must rise from first to last. With 100, 200
    // and 400, a score of 250 lights two.
    while (starsLit < static_cast<int>(starScores.size()) && _currentScore >= starScores[starsLit]) {
        const auto index = static_cast<std::size_t>(starsLit++);
        // A star score without a picture still counts as lit, so the loop goes on to the next.
        if (index >= ImageScoreStars.size() || !ImageScoreStars[index])
            continue;
        ImageScoreStars[index]->SetSprite(SpriteStarOn);
        Transform& star = ImageScoreStars[index]->GetTransform();
        Tweens::Kill(star);
        star.SetLocalScale(Vector3::One());
        Tweens::PunchScale(star, {0.6f, 0.6f, 0.f}, kStarPunchSeconds);
    }
}

void CPanelGameUI::UpdateCollect(CollectBlockType type, int count)
{
    if (varPortrait)
        varPortrait->UpdateCollect(type, count);
}

Vector3 CPanelGameUI::GetCollectObjectPosition(CollectBlockType type)
{
    return varPortrait ? varPortrait->GetCollectObjectPosition(type) : Vector3{};
}

Vector3 CPanelGameUI::GetCollectObjectGameCameraPosition(CollectBlockType type)
{
    const Vector3 position = GetCollectObjectPosition(type);
    if (!GameMain::main || !GameMain::main->UIGameCamera || !GameMain::main->GameEffectCamera)
        return position;
    // Going through the viewport finds the point that the effect camera shows at the same place on
    // screen as the display camera shows the goal.
    const Vector3 viewport = GameMain::main->UIGameCamera->WorldToViewportPoint(position);
    return GameMain::main->GameEffectCamera->ViewportToWorldPoint(viewport);
}

void CPanelGameUI::UpdateTextBoosterCount()
{
    if (varPortrait)
        varPortrait->UpdateTextBoosterCount();
}

void CPanelGameUI::ThrowPurchasedItemEffect(SpawnStringEffectType type, int count, bool gameContinue)
{
    if (varPortrait)
        varPortrait->BuyEffect(type, varPortrait->throwingTarget, count, AppEventManager::ItemEarnedBy::Other_Reward,
                               gameContinue, {});
}

void CPanelGameUI::ThrowPurchasedItemEffectForDigging(SpawnStringEffectType type, int count, Vector3 startPos,
                                                      bool gameContinue)
{
    if (varPortrait)
        varPortrait->BuyEffect(type, varPortrait->throwingTarget, count, AppEventManager::ItemEarnedBy::Other_Reward,
                               gameContinue, startPos);
}

void CPanelGameUI::ThrowPurchasedBoosterItemEffect(SpawnStringEffectType type, int boosterTypeToInt, int count,
                                                   AppEventManager::ItemEarnedBy earnedBy, bool gameContinue)
{
    if (!varPortrait)
        return;
    const int index = PlayerDataManager::Instance()->GetBoosterUiIndexesFromBoosterType(
        static_cast<Booster::BoosterType>(boosterTypeToInt), true);
    // The common target stands unless the index leads to a button that exists.
    Ref<GameObject> target = varPortrait->throwingTarget;
    if (index >= 0 && index < static_cast<int>(varPortrait->boosterUI.size()) && varPortrait->boosterUI[index])
        target = varPortrait->boosterUI[index]->GetObject();
    varPortrait->BuyEffect(type, target, count, earnedBy, gameContinue, {});
}

Sprite CPanelGameUI::InitGameCameraMasking(GameCameraMaskingType type)
{
    // At least 1, so the bitmap has a size and h / w below does not divide by zero.
    const int width = std::max(Screen::Width(), 1);
    const int height = std::max(Screen::Height(), 1);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    float left = 0.f;
    float right = 0.f;
    float bottom = 0.f;
    float top = 0.f;
    const Camera* const main = Camera::Main();
    const Vector3 board = BoardManager::main && BoardManager::main->slotGroup
                              ? BoardManager::main->slotGroup->GetTransform().Position()
                              : Vector3{};
    if (type == GameCameraMaskingType::Digging && main) {
        // Viewport shares times the screen size give pixels. The square reaches 311 units up and
        // right of the slotGroup's position and 312 down and left.
        top = main->WorldToViewportPoint(board + Vector3{0.f, MaskBoardOffsetValue - 1.f, 0.f}).y * h;
        bottom = main->WorldToViewportPoint(board - Vector3{0.f, MaskBoardOffsetValue, 0.f}).y * h;
        left = main->WorldToViewportPoint(board - Vector3{MaskBoardOffsetValue, 0.f, 0.f}).x * w;
        right = main->WorldToViewportPoint(board + Vector3{MaskBoardOffsetValue - 1.f, 0.f, 0.f}).x * w;
    } else if (type == GameCameraMaskingType::Toffeeway && main) {
        // An upright screen with both anchors gets a band over the full width between them.
        if (width < height && varPortrait && varPortrait->AnchorBoardPositionTop &&
            varPortrait->AnchorBoardPositionBottom && GameMain::main && GameMain::main->UIGameCamera) {
            const Camera& display = *GameMain::main->UIGameCamera;
            const float topY = display.WorldToViewportPoint(varPortrait->AnchorBoardPositionTop->Position()).y;
            const float bottomY = display.WorldToViewportPoint(varPortrait->AnchorBoardPositionBottom->Position()).y;
            top = topY * h;
            bottom = top - (topY - bottomY) * h;
            right = w;
        } else {
            const float e = main->WorldToViewportPoint(board).x;
            // A square as high as the screen, centred on the board. At 1600 by 900 with the board
            // at 0.5, left is 0.21875 * 1600 = 350 and right is 1250.
            left = ((1.f - h / w) * 0.5f - (0.5f - e)) * w;
            right = left + h / w * w;
            top = h;
        }
    }
    // Clear inside the board's rectangle, opaque around it; rows run from the top of the picture.
    Bitmap mask{width, height, PackColor({1.f, 1.f, 1.f, 1.f})};
    for (int y = 0; y < height; ++y) {
        // Turns the row into a height from the bottom, as the rectangle is measured that way: with
        // 900 rows, row 0 is at height 899.
        const auto fromBottom = static_cast<float>(height - 1 - y);
        if (fromBottom < bottom || fromBottom > top)
            continue;
        for (int x = 0; x < width; ++x)
            if (static_cast<float>(x) >= left && static_cast<float>(x) <= right)
                mask.At(x, y) = 0;
    }
    const Sprite sprite = Sprite::FromTexture(Texture::FromBitmap(std::move(mask)), {0.f, 0.f}, 1.f);
    UIManager::Instance()->spriteBGMaskPortrait = sprite;
    return sprite;
}

void CPanelGameUI::EnableGameCameraMasking(GameCameraMaskingType type)
{
    // InitGameCameraMasking stores its picture in UIManager, so its return value is not needed
    // here, and a picture already there is used again.
    if (!UIManager::Instance()->spriteBGMaskPortrait)
        InitGameCameraMasking(type);
    if (ImageBGMask)
        ImageBGMask->SetSprite(UIManager::Instance()->spriteBGMaskPortrait);
    if (ObjBGMask)
        ObjBGMask->SetActive(true);
}

void CPanelGameUI::DisableGameCameraMasking()
{
    if (ObjBGMask)
        ObjBGMask->SetActive(false);
    // Only this picture is emptied; ImageBGMask and the mask kept in UIManager stay as they are.
    if (ImageGameMaskBG)
        ImageGameMaskBG->SetSprite({});
}
