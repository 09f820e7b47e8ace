#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame/boosters/Booster.h"

#include <vector>

class Button;

// The overlay of the booster tutorials: it dims the board, rings one booster button and keeps the others still.
class InGameUIBoosterUsingGuide final : public Component {
public:
    static void Describe(Fields<InGameUIBoosterUsingGuide>& f);

    void OnEnable() override;
    void OnDisable() override;

    void RegistBoosterButton(Ref<Button> button);
    void TurnOnOnlyOneBoosterUI(int uiIndex);
    void SetIconImage(int boosterType);
    void SetIconOn();
    void SetIconOff();
    void SetBackGroundOn();
    void SetBackGroundOff();

    Ref<GameObject> bg;
    Ref<Transform> boardTopLocalPositionAboutGuide;
    std::vector<Ref<Button>> boosterButtons;
    Ref<Image> boosterIcon;
    Ref<Image> boosterIconShadow;
    Ref<GameObject> circle;
    bool registComplete = false;
    std::vector<Sprite> SpriteBoosterIcon;
    int tempDir = 1;
    Ref<Text> textGuide;
};

// Two numbers drawn with digit sprites, such as the depth of a digging level.
class InGameTextDepth final : public Component {
public:
    static void Describe(Fields<InGameTextDepth>& f);

    void SetNumber(int currentNumber, int maxNumber);

    std::vector<Sprite> digitFont;
    Ref<Image> ImageCurrent;
    Ref<Image> ImageMax;
};

// The treasure goal of a digging level, one icon per treasure, coloured as each grade is found.
class InGameUICollectBlockTreasure final : public Component {
public:
    static void Describe(Fields<InGameUICollectBlockTreasure>& f);

    void SetData(int g1Count, int g2Count, int g3Count);
    void UpdateTargetCount(int targetCount, int grade);
    void Reset() {}

    // By grade 1 to 3.
    std::vector<Sprite> SpriteGrey;
    std::vector<Sprite> SpriteColour;
    std::vector<Ref<Image>> icons;

private:
    int g1 = 0;
    int g2 = 0;
    int g3 = 0;
};

// The next star score to reach, with the item that it rewards.
class InGameUIScoreTarget final : public Component {
public:
    static void Describe(Fields<InGameUIScoreTarget>& f);

    void SetData(const std::vector<int>& starPoint, const std::vector<int>& bonusRewardItemIndex);
    void UpdateScore(int score);

    Ref<Image> ImageItem;
    Ref<Text> TextScore;

private:
    void ChangeTarget();

    std::vector<int> targets;
    std::vector<int> rewards;
    std::size_t current = 0;
};
