#pragma once

#include "ingame/blockers/BlockInterface.h"

// A crate of fruit that fills its cell and ignores every crush. Only a drag chain takes it away: a finger links it with
// the pieces around it, and on release the crates of the chain go and the chips' cells are crushed.
class FruitsBox final : public BlockInterface {
public:
    static void Describe(Fields<FruitsBox>& f);

    bool EnableBoosterHammer() const override { return false; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return false; }
    void Initialize() override;
    void BlockCrush(int /*fromCrushId*/, int /*subId*/) override {}
    bool CanBeCrushedByNearSlot() override { return false; }

    // The crate's crush effect, its cell free to fill again, and the crate back to the pool "Blocks". The cell stays
    // its owner until the crate is taken back.
    void RemoveBlock();
};

// Marks a piece that a drag chain may link, a crate or a chip, and tells the chain which cell it stands on.
class FruitsBoxDragEnable final : public Component {
public:
    enum class PutType { None, FruitsBox, Chip };

    static void Describe(Fields<FruitsBoxDragEnable>& f);

    void OnStart() override;
    // The cell of the piece, read afresh as the piece may have moved.
    void SetParentSlot();

    Ref<Slot> parentSlot;
    PutType putType = PutType::None;
};
