#include "board/TestPieces.h"

#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"

#include <nlohmann/json.hpp>

REGISTER_COMPONENT(CountingBlock);
REGISTER_COMPONENT(StandInLineBomb);

void CountingBlock::Describe(Fields<CountingBlock>& fields)
{
    fields.Base<BlockInterface>();
    fields.Field("nearHit", &CountingBlock::nearHit);
    fields.Field("makeTurnCount", &CountingBlock::makeTurnCount);
    fields.Field("makeChocolateCount", &CountingBlock::makeChocolateCount);
}

void CountingBlock::BlockCrush(int fromCrushId, int /*subId*/)
{
    ++hits;
    lastFromCrushId = fromCrushId;
}

void StandInLineBomb::Describe(Fields<StandInLineBomb>& fields)
{
    fields.Base<Chip>();
    fields.Field("horizontal", &StandInLineBomb::horizontal);
}

void StandInLineBomb::OnCreate()
{
    Chip::OnCreate();
    // Read once, here: a later change of horizontal does not alter the kind.
    chipType = horizontal ? ChipType::HBomb : ChipType::VBomb;
}

void RegisterInBoard(std::string_view key, std::string_view templateJson)
{
    nlohmann::json tree;
    tree[std::string{key}] = nlohmann::json::parse(templateJson);
    Templates::Add(tree);
    // Add has to come first, since Get looks up what it stored. An entry already under the key is
    // replaced.
    ContentAssistant::main->content[std::string{key}] = Templates::Get(key);
}
