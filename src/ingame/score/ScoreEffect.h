#pragma once

#include "engine/render/SpriteRenderer.h"

#include <array>
#include <string>
#include <vector>

// A floating number that rises over a crushed cell in the colour of its candy. It comes from the pool "GameEffect"
// and goes back there by itself once it has risen.
class ScoreEffect final : public Component {
public:
    static void Describe(Fields<ScoreEffect>& f);

    static constexpr float TweenTimeValue = 1.2f;
    static constexpr int kMaxDigits = 6;
    // From this score on, the number is drawn larger.
    static constexpr int kLargeScore = 2000;
    static constexpr float kLargeScale = 1.4f;

    // At a world position; nothing when the pool has no score piece.
    static void SetScoreEffect(int score, float x, float y, float z, int colorId);
    void StartScoreEffect(int score, int colorId);

    float TweenPosYValue = 60.f;
    // Units first. The shown digits stand side by side, centred on the piece, `digitSpacing` apart beyond their width.
    std::vector<Ref<SpriteRenderer>> ImageScoresDigit;
    float digitSpacing = -6.f;
    std::vector<Sprite> SpriteImageFontRed;
    std::vector<Sprite> SpriteImageFontOrange;
    std::vector<Sprite> SpriteImageFontYellow;
    std::vector<Sprite> SpriteImageFontGreen;
    std::vector<Sprite> SpriteImageFontBlue;
    std::vector<Sprite> SpriteImageFontPurple;

private:
    const std::vector<Sprite>& FontOf(int colorId) const;

    std::string m_strBuilder;
    // Where the number stands before it rises, so that a reused piece does not start higher each time.
    Ref<Transform> riser;
};
