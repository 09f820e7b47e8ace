// The drag chain that links fruits boxes and chips, as the board and the input see it.
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "ingame/blockers/FruitsBox.h"
#include "ingame/score/ScoreType.h"
#include "match/ControlAssistant.h"
#include "match/GameMain.h"

#include <cstdlib>

namespace {

constexpr std::string_view kLineTemplate = "FruitsBoxDragLine";

// Null passes through: a null object, or one without the component, gives an empty Ref, so callers
// test only the result.
Ref<FruitsBoxDragEnable> DragPiece(const Ref<GameObject>& object)
{
    return object ? object->GetComponent<FruitsBoxDragEnable>() : Ref<FruitsBoxDragEnable>{};
}

// Whether `next` may follow `last` in a chain: both on a cell, the cells touching, and a box between or one colour.
bool CanLink(FruitsBoxDragEnable& last, FruitsBoxDragEnable& next)
{
    const Slot* from = last.parentSlot.Get();
    const Slot* to = next.parentSlot.Get();
    // Corners count as touching, since each axis is tested by itself: from (3,4) a chain may go on
    // to (4,5), but not to (5,4), where x differs by 2.
    if (!from || !to || std::abs(from->x - to->x) > 1 || std::abs(from->y - to->y) > 1)
        return false;
    using Put = FruitsBoxDragEnable::PutType;
    if (last.putType == Put::FruitsBox || next.putType == Put::FruitsBox)
        return true;
    // With no box in the pair both must be chips with the same id, so any other PutType, or a
    // piece without a Chip component, ends the link here.
    const Ref<Chip> a = last.GetComponent<Chip>();
    const Ref<Chip> b = next.GetComponent<Chip>();
    return last.putType == Put::Chip && next.putType == Put::Chip && a && b && a->id == b->id;
}

} // namespace

Ref<GameObject> BoardManager::GetNewFruitBoxDragLine(Vector3 from, Vector3 to)
{
    // Without a slotGroup the line is still made, only with no parent. Without the template the
    // result is empty and the chain goes on undrawn.
    const Ref<GameObject> line =
        Templates::Has(kLineTemplate)
            ? Templates::Instantiate(kLineTemplate,
                                     slotGroup ? Ref<Transform>{slotGroup->GetTransform()} : Ref<Transform>{})
            : Ref<GameObject>{};
    if (!line)
        return {};
    if (const Ref<LineRenderer> renderer = line->GetComponent<LineRenderer>()) {
        // The end points come from cell positions in the world, so the renderer must not read them
        // relative to its parent.
        renderer->worldSpace = true;
        renderer->SetPositionCount(2);
        renderer->SetPosition(0, from);
        renderer->SetPosition(1, to);
    }
    return line;
}

// Takes one piece under the pointer and does one of three things: cuts the chain back, starts it,
// or adds a link. A piece that cannot link is ignored and leaves the chain as it was.
void ControlAssistant::CheckPutFruitsBox(Transform& hitTransform)
{
    const Ref<GameObject> object{hitTransform.GetObject()};
    const Ref<FruitsBoxDragEnable> piece = DragPiece(object);
    if (!piece)
        return;
    // Must come before the tests below, which read parentSlot.
    piece->SetParentSlot();

    // A piece already in the chain cuts it back to itself.
    const auto known = std::ranges::find(listPutToFruitsBoxDrag, object);
    if (known != listPutToFruitsBoxDrag.end()) {
        const auto keep = static_cast<std::size_t>(known - listPutToFruitsBoxDrag.begin()) + 1;
        listPutToFruitsBoxDrag.resize(keep);
        // A chain of n pieces has at most n - 1 lines. Going back to the second of four pieces
        // gives keep = 2, and the three lines are popped until one is left.
        while (listPutToFruitsBoxLineObject.size() + 1 > keep && !listPutToFruitsBoxLineObject.empty()) {
            Destroy(listPutToFruitsBoxLineObject.back());
            listPutToFruitsBoxLineObject.pop_back();
        }
        return;
    }

    if (listPutToFruitsBoxDrag.empty()) {
        // A first piece without a cell is refused, so the chain starts from a piece that later
        // ones can be measured against.
        if (piece->parentSlot)
            listPutToFruitsBoxDrag.push_back(object);
        return;
    }
    const Ref<FruitsBoxDragEnable> last = DragPiece(listPutToFruitsBoxDrag.back());
    if (!last || !CanLink(*last, *piece))
        return;
    // CanLink has already turned down a pair with a missing cell, so both parentSlot values can be
    // followed in the next call.
    listPutToFruitsBoxDrag.push_back(object);
    AddDrawPutFruitsBoxLine(last->parentSlot->GetTransform().Position(), piece->parentSlot->GetTransform().Position());
}

void ControlAssistant::AddDrawPutFruitsBoxLine(Vector3 from, Vector3 to)
{
    if (!BoardManager::main)
        return;
    if (const Ref<GameObject> line = BoardManager::main->GetNewFruitBoxDragLine(from, to))
        listPutToFruitsBoxLineObject.push_back(line);
}

// Ends the drag: the lines and the pressed state go in every case, but a chain of one piece or
// none costs no turn and crushes nothing.
void ControlAssistant::CrushFruitsBox()
{
    // The chain moves to a local, so the member is already empty and ready for a new drag while
    // the pieces are being crushed.
    const std::vector<Ref<GameObject>> chain = std::move(listPutToFruitsBoxDrag);
    listPutToFruitsBoxDrag.clear();
    for (const Ref<GameObject>& line : listPutToFruitsBoxLineObject)
        Destroy(line);
    listPutToFruitsBoxLineObject.clear();
    pressedFruitsBoxDrag = false;
    if (chain.size() < 2)
        return;

    // The turn is ended once for the whole chain, before the first piece goes, and not once per
    // piece.
    if (GameMain::main)
        GameMain::main->TurnEnd(false);
    for (const Ref<GameObject>& object : chain) {
        const Ref<FruitsBoxDragEnable> piece = DragPiece(object);
        if (!piece)
            continue;
        // A box is removed through its own component, while a chip is crushed through its cell,
        // which is why a chip without a parentSlot is passed over.
        if (piece->putType == FruitsBoxDragEnable::PutType::FruitsBox) {
            if (const Ref<FruitsBox> box = object->GetComponent<FruitsBox>())
                box->RemoveBlock();
        } else if (piece->putType == FruitsBoxDragEnable::PutType::Chip && piece->parentSlot && BoardManager::main) {
            BoardManager::main->SlotCrush(piece->parentSlot->x, piece->parentSlot->y, true, ScoreType::None, true, 0,
                                          -1, Side::Null, false, -1, false, false);
        }
    }
}
