/*
 * Shows a score as a row of digit sprites that rises and then returns to its pool. SetScoreEffect
 * takes a piece from the pool, places and scales it, books its return and hands over to
 * StartScoreEffect, which picks the font, lays out the digits and starts the tween. Pieces are
 * reused, so each start has to overwrite what the last number left behind.
 */
#include "ingame/score/ScoreEffect.h"

#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/GameMain.h"

REGISTER_COMPONENT(ScoreEffect);

void ScoreEffect::Describe(Fields<ScoreEffect>& f)
{
    f.Field("TweenPosYValue", &ScoreEffect::TweenPosYValue);
    f.Field("ImageScoresDigit", &ScoreEffect::ImageScoresDigit);
    f.Field("digitSpacing", &ScoreEffect::digitSpacing);
    f.Field("SpriteImageFontRed", &ScoreEffect::SpriteImageFontRed);
    f.Field("SpriteImageFontOrange", &ScoreEffect::SpriteImageFontOrange);
    f.Field("SpriteImageFontYellow", &ScoreEffect::SpriteImageFontYellow);
    f.Field("SpriteImageFontGreen", &ScoreEffect::SpriteImageFontGreen);
    f.Field("SpriteImageFontBlue", &ScoreEffect::SpriteImageFontBlue);
    f.Field("SpriteImageFontPurple", &ScoreEffect::SpriteImageFontPurple);
    f.Field("riser", &ScoreEffect::riser);
}

void ScoreEffect::SetScoreEffect(int score, float x, float y, float z, int colorId)
{
    if (!GamePools::IsEnablePoolGameEffect())
        return;
    const Ref<GameObject> spawned = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::ScoreEffect);
    if (!spawned)
        return;
    Transform& placed = spawned->GetTransform();
    // Without a game or an effect camera the piece keeps the parent it was spawned with.
    if (GameMain::main && GameMain::main->GameEffectCamera)
        placed.SetParent(GameMain::main->GameEffectCamera->GetTransform());
    placed.SetPosition({x, y, z});
    // 1999 is drawn at 1 and 2000 at 1.4. The scale is set in both cases, since a reused piece may
    // still have the larger one.
    const float scale = score < kLargeScore ? 1.f : kLargeScale;
    placed.SetLocalScale({scale, scale, 1.f});
    // The delay equals the length of the rise. Booked before the component is looked up, so a
    // piece without one goes back too.
    GamePools::PoolGameEffect()->Despawn(spawned, TweenTimeValue);
    if (const Ref<ScoreEffect> effect = spawned->GetComponent<ScoreEffect>())
        effect->StartScoreEffect(score, colorId);
}

const std::vector<Sprite>& ScoreEffect::FontOf(int colorId) const
{
    switch (colorId) {
    case 1: return SpriteImageFontOrange;
    case 2: return SpriteImageFontYellow;
    case 3: return SpriteImageFontGreen;
    case 4: return SpriteImageFontBlue;
    case 5: return SpriteImageFontPurple;
    // Red serves id 0 and any id outside 1..5, so a font is always returned.
    default: return SpriteImageFontRed;
    }
}

void ScoreEffect::StartScoreEffect(int score, int colorId)
{
    // Otherwise 45 shown after 1280 would keep two old digits lit.
    for (const Ref<SpriteRenderer>& digit : ImageScoresDigit)
        if (digit)
            digit->GetObject().SetActive(false);
    m_strBuilder = std::to_string(score);
    const std::vector<Sprite>& font = FontOf(colorId);
    // Places fill from the units up, so with six renderers 1234567 shows as 234567.
    const std::size_t shown = std::min({m_strBuilder.size(), ImageScoresDigit.size(), std::size_t{kMaxDigits}});
    float width = 0.f;
    for (std::size_t place = 0; place < shown; ++place) {
        const char character = m_strBuilder[m_strBuilder.size() - 1 - place];
        const Ref<SpriteRenderer>& image = ImageScoresDigit[place];
        if (!image || character < '0' || character > '9')
            continue;
        const auto digit = static_cast<std::size_t>(character - '0');
        image->GetObject().SetActive(true);
        // A font with too few sprites gives an empty sprite instead of a read past its end.
        image->sprite = digit < font.size() ? font[digit] : Sprite{};
        width += image->sprite.Size().x + (place > 0 ? digitSpacing : 0.f);
    }
    // From the left edge of the row to the right: the highest place first.
    float left = -width * 0.5f;
    // Tests before it decrements, so the unsigned index stops at 0. With three glyphs 30 wide and
    // a spacing of -6 the width is 30 + 24 + 24 = 78, and the centres fall at -24, 0 and 24.
    for (std::size_t place = shown; place-- > 0;) {
        const Ref<SpriteRenderer>& image = ImageScoresDigit[place];
        if (!image)
            continue;
        const float digitWidth = image->sprite.Size().x;
        Transform& at = image->GetTransform();
        at.SetLocalPosition({left + digitWidth * 0.5f, at.LocalPosition().y, at.LocalPosition().z});
        left += digitWidth + digitSpacing;
    }
    // A child that carries the number rises from its rest place each time, however often the piece is reused.
    if (riser) {
        // A tween left from an earlier use would go on moving the same y.
        Tweens::Kill(riser);
        riser->SetLocalPosition({riser->LocalPosition().x, 0.f, riser->LocalPosition().z});
        Tweens::LocalMoveYTo(riser, TweenPosYValue, TweenTimeValue).SetEase(Ease::OutBack);
    } else {
        const float from = GetTransform().LocalPosition().y;
        Tweens::LocalMoveYTo(GetTransform(), from + TweenPosYValue, TweenTimeValue).SetEase(Ease::OutBack);
    }
}
