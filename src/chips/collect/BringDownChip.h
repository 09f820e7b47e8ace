#pragma once

#include "chips/Chip.h"

// An item to bring down: a hat, a bag or a pair of shoes that falls like a chip and is never crushed. When it comes to
// rest on an exit cell it is collected: it is swallowed in a light and flies to its goal counter. It is a chip of the
// pool "Blocks", made by the board or a bring-down generator, and goes back there when its flight lands.
class BringDownChip final : public Chip {
public:
    // The picture of the item.
    enum class BringDownSpriteType { Hat = 0, Bag = 1, Shoes = 2 };

    static void Describe(Fields<BringDownChip>& fields);

    void OnCreate() override;
    void OnFrame() override;

    BringDownSpriteType spriteType = BringDownSpriteType::Bag;

private:
    Routine Collect();
};

constexpr std::string_view EnumNames(BringDownChip::BringDownSpriteType)
{
    return "Hat Bag Shoes";
}
