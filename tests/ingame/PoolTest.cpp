/*
 * Checks the path from a kind of effect to a pooled object: the SpawnString classes turn a kind
 * into a template name, and the pools of the GamePool scene spawn by that name. The names can be
 * had without any pool, so their test uses no fixture. The others load the scene when they need
 * it, and one looks at the accessors before that. The one-colour switch lives in the shared
 * ServerDataTable and changes which name the coloured specials ask for.
 */
#include "engine/scene/Scenes.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringBlock.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "ingame/pools/SpawnStringGamePlaying.h"
#include "playerdata/tables/ServerDataTable.h"
#include "support/EngineTest.h"

namespace {

class GamePoolTest : public EngineTest {
protected:
    // The switch is shared and the one-colour test ends with it on, so it is cleared before each
    // test here.
    GamePoolTest() { ServerDataTable::Instance()->IsSpecialIlexColorAbled = false; }

    static void LoadGamePool() { Scenes::LoadNow("GamePool"); }

    static void SetOneColourMode(bool on) { ServerDataTable::Instance()->IsSpecialIlexColorAbled = on; }
};

struct NameCase {
    std::string_view table;
    int kind;
    std::string_view name;
};

// The table's text chooses which enum the number is cast to. Whatever is neither block nor effect
// is taken as a GamePlaying kind.
std::string NameOf(const NameCase& row)
{
    if (row.table == "block")
        return SpawnStringBlock::Get(static_cast<SpawnStringBlockType>(row.kind));
    if (row.table == "effect")
        return SpawnStringEffect::Get(static_cast<SpawnStringEffectType>(row.kind));
    return SpawnStringGamePlaying::Get(static_cast<SpawnStringGamePlayingType>(row.kind));
}

} // namespace

TEST(SpawnNames, GiveEachKindItsTemplateName)
{
    const NameCase rows[] = {
        {"block", 0, "EffSimpleR"},
        {"block", 12, "EffBombNC"},
        {"block", 29, "EffCandyNC"},
        {"block", 76, "EffCandyMakeNC"},
        {"block", 96, "Eff_Horse_P"},
        // Kinds that the table leaves without a name of their own bear their member's name.
        {"block", 40, "RainbowCandyMixEffect"},
        {"block", 49, "PlusMoveChipRed"},
        {"block", 88, "OreoCracker"},
        {"effect", 5, "EffSimpleRemoveP"},
        {"effect", 26, "EffVBombRemoveNC"},
        {"effect", 35, "Eff_jam_red_attack"},
        {"effect", 46, "Eff_jam_purple_damage"},
        {"effect", 88, "Eff_Collect_Obastacle"},
        {"effect", 98, "Eff_Collect_Purple"},
        {"effect", 99, "Eff_Collect_block_Red"},
        {"effect", 105, "CollectMakeCandyBlock"},
        {"effect", 106, "CollectMakeSpecialRainbowBlock"},
        {"effect", 77, "SmallCandyBombMixRemoveNonColor"},
        {"effect", 173, "PocketGoalInLeft"},
        {"effect", 182, "EffCandyRemoveMixNC"},
        {"playing", 0, "MovableBoardEffect"},
        {"playing", 16, "Obstacle_Pocket_collect_02"},
    };
    for (const NameCase& row : rows)
        EXPECT_EQ(NameOf(row), row.name) << row.table << " kind " << row.kind;
    // Count lies one past the last kind and -1 lies before the first. Both must give an empty name
    // instead of reading outside the table.
    EXPECT_EQ(SpawnStringBlock::Get(SpawnStringBlockType::Count), "");
    EXPECT_EQ(SpawnStringEffect::Get(static_cast<SpawnStringEffectType>(-1)), "");
}

TEST_F(GamePoolTest, AccessorsTellWhetherThePoolsAreLoaded)
{
    EXPECT_FALSE(GamePools::IsEnablePoolGameBlocks());
    EXPECT_FALSE(GamePools::IsEnablePoolGameEffect());
    EXPECT_FALSE(GamePools::PoolChar());
    EXPECT_FALSE(GamePools::PoolGamePlaying());
    // Asking for an object while no pool is loaded gives an empty reference rather than failing.
    EXPECT_FALSE(SpawnStringGamePlaying::GetSpawnObject(SpawnStringGamePlayingType::CrowMove));
    LoadGamePool();
    EXPECT_TRUE(GamePools::IsEnablePoolGameBlocks());
    EXPECT_TRUE(GamePools::IsEnablePoolGameEffect());
}

TEST_F(GamePoolTest, SpawnsByTemplateNameAndTakesBack)
{
    LoadGamePool();
    // Colour number 3 leads to the name ending in G, the same colour that the bomb row of the
    // one-colour test uses.
    const Ref<GameObject> chip = SpawnStringBlock::GetSpawnBlockObjectSimpleChip(3);
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->Name(), "EffSimpleG");
    EXPECT_TRUE(chip->IsActiveInHierarchy());
    EXPECT_TRUE(GamePools::PoolGameBlocks()->IsSpawned(chip));
    // The reference stays usable after the despawn: the object goes back to the pool, which then
    // no longer counts it as spawned.
    GamePools::PoolGameBlocks()->Despawn(chip);
    EXPECT_FALSE(GamePools::PoolGameBlocks()->IsSpawned(chip));

    // Every effect that the level flow throws at a goal has a piece, the small candy's among them.
    for (const SpawnStringEffectType kind :
         {SpawnStringEffectType::SimpleChipCrushRed, SpawnStringEffectType::CandyCollectTailBlockBlue,
          SpawnStringEffectType::CandyCollectTailGreen, SpawnStringEffectType::CollectMakeCandyBlock,
          SpawnStringEffectType::CollectMakeRainbowBlock, SpawnStringEffectType::ScoreEffect,
          SpawnStringEffectType::BringDownUIEffectDecrease, SpawnStringEffectType::TextEffectShuffle}) {
        const Ref<GameObject> effect = SpawnStringEffect::GetSpawnEffectObject(kind);
        ASSERT_TRUE(effect) << SpawnStringEffect::Get(kind);
        // The spawned object must bear the very name its kind gives, so a piece filed under
        // another name would be caught.
        EXPECT_EQ(effect->Name(), SpawnStringEffect::Get(kind));
        EXPECT_TRUE(effect->IsActiveInHierarchy()) << SpawnStringEffect::Get(kind);
    }
}

TEST_F(GamePoolTest, UnknownNamesSpawnNothing)
{
    LoadGamePool();
    // A kind without a template, and a name that no pool knows.
    EXPECT_FALSE(SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::GetOCCToken));
    // Goes to the pool directly with a name, past the table of kinds, so the pool's own handling
    // of an unknown name is tested too.
    EXPECT_FALSE(GamePools::PoolGameEffect()->Spawn("NoSuchEffect"));
}

TEST_F(GamePoolTest, OneColourModeSpawnsTheColourlessSpecials)
{
    struct Case {
        // Held as a function because each row spawns twice, once in each mode; the switch has to
        // be read at the call, not when the rows are built.
        std::function<Ref<GameObject>()> spawn;
        std::string_view coloured;
        std::string_view colourless;
    };
    const Case cases[] = {
        {[] { return SpawnStringEffect::GetSpawnEffectObjectSimpleBombCrush(3); }, "EffBombRemoveG", "EffBombRemoveNC"},
        {[] { return SpawnStringEffect::GetSpawnEffectObjectHBombCrush(0); }, "EffHBombRemoveR", "EffHBombRemoveNC"},
        {[] { return SpawnStringEffect::GetSpawnEffectObjectVBombCrush(5); }, "EffVBombRemoveP", "EffVBombRemoveNC"},
        // A plain chip's crush has no colourless piece.
        {[] { return SpawnStringEffect::GetSpawnEffectObjectSimpleChipCrush(4); }, "EffSimpleRemoveB",
         "EffSimpleRemoveB"},
    };
    LoadGamePool();
    for (const Case& row : cases) {
        // The row before left the switch on, so it is turned off again before the coloured spawn.
        SetOneColourMode(false);
        const Ref<GameObject> coloured = row.spawn();
        ASSERT_TRUE(coloured) << row.coloured;
        EXPECT_EQ(coloured->Name(), row.coloured);
        // Only the switch changes between the two spawns. For the bomb row, colour 3 gives
        // EffBombRemoveG before this and EffBombRemoveNC after it, while the plain chip's name
        // stays EffSimpleRemoveB.
        SetOneColourMode(true);
        const Ref<GameObject> colourless = row.spawn();
        ASSERT_TRUE(colourless) << row.colourless;
        EXPECT_EQ(colourless->Name(), row.colourless);
    }
}
