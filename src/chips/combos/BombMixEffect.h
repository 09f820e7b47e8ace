#pragma once

#include "chips/Chip.h"
#include "ingame/pools/SpawnStringBlock.h"
#include "ingame/score/ScoreType.h"

#include <cstddef>
#include <unordered_map>

class Slot;
class SlotForChip;

// Two chip kinds that combine when swapped. The order does not matter: (a, b) and (b, a) are one pair.
class BombPair final {
public:
    BombPair(ChipType pa, ChipType pb) : a(pa), b(pb) {}

    bool CompareTo(const BombPair& other) const { return CompareTo(other.a, other.b); }
    bool CompareTo(ChipType pa, ChipType pb) const { return (a == pa && b == pb) || (a == pb && b == pa); }
    bool operator==(const BombPair& other) const { return CompareTo(other); }
    std::size_t Hash() const { return static_cast<std::size_t>(static_cast<int>(a) + static_cast<int>(b)); }

    ChipType a;
    ChipType b;
};

template <>
struct std::hash<BombPair> {
    std::size_t operator()(const BombPair& pair) const noexcept { return pair.Hash(); }
};

// A combination of two swapped chips: a pooled piece of "Blocks" that takes the place of the destination cell's chip
// and plays a crush pattern larger than either special. Each kind overrides StartMixEffect with its own routine; the
// shared steps (waiting for a cell, the crush of one cell, the centre crush, the end) live here.
//
// One pair of held cells serves every combination: each Mix replaces it, and the end of any combination resumes
// whichever cells are held at that moment.
class BombMixEffect : public Chip {
public:
    static void Describe(Fields<BombMixEffect>& fields);

    static void Initialize();
    static bool ContainsPair(ChipType pa, ChipType pb) { return ContainsPair(BombPair(pa, pb)); }
    static bool ContainsPair(const BombPair& pair);
    // The template a pair spawns; Count when the pair does not combine.
    static SpawnStringBlockType TemplateOf(const BombPair& pair);
    static void Mix(ChipType pa, ChipType pb, SlotForChip* slot, SlotForChip* slotFrom, int targetId, int subId,
                    Side swapDirection);
    static void Mix(const BombPair& pair, SlotForChip* slot, SlotForChip* slotFrom, int targetId, int subId,
                    Side swapDirection);

    static inline std::unordered_map<BombPair, SpawnStringBlockType> data;
    static inline bool isInit = false;
    static inline Ref<Slot> lockGravitySlot;
    static inline Ref<Slot> lockGravitySlotFrom;

    void OnTakenFromPool() override;
    void OnReturnedToPool() override;
    Routine DestroyChipFunction() override;
    virtual void StartMixEffect() {}

    // Whether (x, y) holds a rainbow bomb that the one-colour mode spares.
    bool IsRainbowBom(int x, int y) const;

    bool destroingLock = true;
    int targetId = -1;
    int subId = -1;
    ChipType fromType = ChipType::None;
    ChipType toType = ChipType::None;

protected:
    static bool OneColorMode();
    // Waits a frame at a time until the combination stands on a cell, then moves to it.
    Routine WaitForCell();
    // The crush of one cell of a pattern; false when the cell is off the board or spared.
    bool CrushCell(int x, int y, Side dir, bool paintJelly);
    // Clears the matching mark and scores the combination on its own cell.
    void CenterCrush(int x, int y, ScoreType scoreType);
    // The mix-make picture of the partner's kind, gone after half a second.
    void CreateMake();
    // An effect of the pool "GameEffect" placed on the combination, back in the pool after `seconds`.
    Ref<GameObject> ShowEffect(Ref<GameObject> effect, float seconds);
    void Finish();
    // Holds or lets go of the level's drops; a combination that goes back to its pool first lets them go.
    void LockDrop(bool locked);
    int Width() const;
    int Height() const;
    bool painted = false;
    int cellX = 0;
    int cellY = 0;

private:
    bool holdsDropLock = false;
    Routine EndOfLife();
};
