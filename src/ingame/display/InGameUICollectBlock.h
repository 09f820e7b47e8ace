#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "leveldata/CollectBlockType.h"

// One goal of the in-game display: its picture, the count still needed and a tick once it is done.
class InGameUICollectBlock : public Component {
public:
    static void Describe(Fields<InGameUICollectBlock>& f);

    virtual void SetData(CollectBlockType type, int count, Sprite sprite, bool update);
    virtual void UpdateTargetCount(int count, int param1);
    virtual void Reset();

    CollectBlockType collectType = CollectBlockType::Null;
    Ref<Image> ImageTarget;
    Ref<GameObject> ObjCheck;
    int targetCount = 0;
    Ref<Text> TextTargetCount;

private:
    // The rescue-friend goal counts the friends still on the board, except in a test play from the editor.
    int ShownCount(int count) const;
};

// The goals of the out-of-moves window: what is still needed, of how many.
class CollectBlockByGameOver final : public Component {
public:
    static void Describe(Fields<CollectBlockByGameOver>& f);

    void SetData(CollectBlockType type, int remainCount, int targetCount, Sprite sprite);
    void UpdateTargetCount(int remainCount, int targetCount);
    void SetDataForTreasure(int remainCount, int targetCount);

    Ref<Image> ImageTarget;
    Ref<GameObject> ObjCheck;
    Ref<Text> TextTargetCount;
    Ref<Text> TextTreasureHeader;
};

// A goal's picture alone, in the level's start message.
class CollectBlockOnlyIcon final : public Component {
public:
    static void Describe(Fields<CollectBlockOnlyIcon>& f);

    void SetData(CollectBlockType type, Sprite sprite);

    Ref<Image> ImageTarget;
};
