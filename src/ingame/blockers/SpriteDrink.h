#pragma once

#include "engine/render/Sprite.h"
#include "ingame/blockers/BlockInterface.h"

#include <vector>

class SpriteRenderer;

// A fizzy drink of one colour, one to three glasses full. Only a crush that carries its colour pours one glass away,
// from a match beside it or a blast through its cell; the last one counts the drink goal and frees the cell. Any crush
// uses up the drink's hit for its board event, so a wrong colour first leaves it untouched for the rest of the event.
class SpriteDrink final : public BlockInterface {
public:
    static void Describe(Fields<SpriteDrink>& f);

    void Start() override;
    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    // By the board builder: the colour id and the level index 0 to 2. It writes the drink's own code.
    void Initialize(int id, int levelIndex);
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return true; }

    // One glass away whatever the colour: two colour bombs swapped together.
    void CrushByForce();
    void CrushSpriteDrink();

    static constexpr float kSplashSeconds = 1.f;

    int DrinkID = 1;
    int Level = 3;
    Ref<SpriteRenderer> spriteRenderer;
    // The picture of level n at index n - 1.
    std::vector<Sprite> levelSprites;

private:
    void ShowLevel();
};
