#pragma once

#include "engine/render/SpriteRenderer.h"
#include "leveldata/ChipType.h"

#include <vector>

// Shows, in the one-colour mode, the special that a combination of two specials makes.
class MixMake final : public Component {
public:
    struct MixMakeItem {
        static void Describe(Fields<MixMakeItem>& f);

        ChipType type = ChipType::None;
        Sprite sprite;
    };

    static void Describe(Fields<MixMake>& f);

    // The last entry of that kind wins; with none the picture stays.
    void SetImage(ChipType type);

    Ref<SpriteRenderer> _image;
    std::vector<MixMakeItem> _items;
};
