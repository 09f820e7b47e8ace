#pragma once

#include "engine/audio/AudioSource.h"
#include "ingame/blockers/BlockInterface.h"
#include "leveldata/Side.h"

#include <map>
#include <string>

// One piece of a ribbon laid over a chain of cells, linked to the pieces before and after it. A piece may carry a knot
// of one to three levels, and each hit unties one level. When the last knot of a chain is gone, the piece that lost it
// is cut, and the chain rolls up piece by piece from the cut towards its ends and leaves the board. Its cell owns a
// piece until the roll passes it. A ribbon counts no goal.
//
// Piece names give the shape: "H" and "V" run straight, "BL", "TL", "TR" and "BR" turn a corner between the two sides
// they name (bottom, top, left, right), and "ST", "SR", "SB" and "SL" end the chain on the side they name.
class Ribbon final : public BlockInterface {
public:
    static constexpr int kMaxKnotLevel = 3;
    static constexpr float kEffectZ = -10.f;
    static constexpr float kHalfCell = 34.f;
    static constexpr float kCutSeconds = 1.167f;
    static constexpr float kKnotSeconds = 0.75f;
    static constexpr float kLastKnotSeconds = 1.f;
    static constexpr float kRollStepSeconds = 0.233f;
    static constexpr float kLoneRollSeconds = 0.5f;
    static constexpr float kRollEndSeconds = 0.5f;

    static void Describe(Fields<Ribbon>& f);

    bool EnableBoosterHammer() const override { return knotLevel > 0; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return false; }
    void Initialize() override {}
    // Frees both links and takes the piece's shape; chips no longer fall through its cell.
    void Initialize(std::string ribbonName);
    // Every hit counts, with no limit per board event.
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return knotLevel > 0; }

    // Ties a knot of a level from 1 to 3; other levels are ignored.
    void CreateKnot(int level, std::string ribbonName);
    // The neighbour in the chain that is not `startRibbon`, or null.
    Ribbon* GetOtherRibbon(const Ribbon* startRibbon) const;
    // Hands the roll on to the neighbours that it has not reached yet.
    void RemoveNextRibbon();
    // Takes the piece off its cell and destroys it, once.
    void RemoveCurrentRibbon();
    // The side of `target` on which this piece lies.
    Side GetDirectionStartEffect(const Slot* target) const;

    bool CanRemoveRibbon = false;
    bool checkRemove = false;
    std::string curRibbonName;
    std::map<int, Ref<GameObject>> dicKnot;
    int knotLevel = 0;
    AudioSource loopSound;
    Ref<Ribbon> nextRibbon;
    Ref<Ribbon> prevRibbon;
    Side startDir = Side::Null;

private:
    Routine KnotRoutine(int removedLevel);
    Routine RollRoutine();
    // A knot lies across the run of a straight piece.
    void RotateKnot(Transform& knot) const;
    void ShowPiece(bool show);
    void StartRoller(float seconds);
    bool HasNeighbour() const;
};
