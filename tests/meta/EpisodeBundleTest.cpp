/*
 * Checks the way from a zipped bundle to a room: Read opens the zip, decodes its pictures ahead if
 * asked to, and has MakeEpisodeContent turn it into an object tree with an EpisodePrefab. The
 * cases compare rooms made with and without the early decoding, and break the content in one place
 * at a time to see that no room comes out. One case starts a step earlier, with SVG sources that
 * PackEpisodes makes into a bundle. Others check names, prices, build order and the camera size. A
 * case that gets a root object from Read destroys it at its end.
 */
#include "meta/build/EpisodeBundle.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureData.h"
#include "engine/scene/GameObject.h"
#include "meta/EpisodeTestRoom.h"
#include "meta/build/EpisodePrefab.h"
#include "pack/Step.h"
#include "platform/Settings.h"
#include "shell/bundles/AssetBundle.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

// Declared outside the unnamed namespace, since a declaration inside it would name a different
// function and fail to link.
void PackEpisodes(Pack& pack);

namespace {

using namespace KXBuildUp;
using nlohmann::json;

class EpisodeBundleTest : public EngineTest {
protected:
    // With `ahead` the pictures are decoded by other threads first, as the lobby has them, and with `built` only
    // those that the player's choices show are kept.
    static Ref<GameObject> Read(const std::string& zip, std::string* problem = nullptr, bool ahead = false,
                                const BuiltVariant& built = {})
    {
        // An unreadable zip ends here with an empty result and leaves problem untouched, so a case
        // that finds text in problem knows that the zip itself had opened.
        const std::shared_ptr<AssetBundle> bundle = AssetBundle::FromZip("ep-004", zip);
        if (!bundle)
            return {};
        if (ahead)
            (void)PrefetchEpisodePictures(bundle, built);
        return MakeEpisodeContent(bundle, "ep-004", 4, problem);
    }
};

TEST_F(EpisodeBundleTest, APackedRoomBecomesItsContent)
{
    const Ref<GameObject> root = Read(EpisodeTestRoom::Bundle());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name(), "ep-004");
    EXPECT_FALSE(root->IsActiveSelf()) << "it waits for the manager to place it";
    const Ref<EpisodePrefab> room = root->GetComponent<EpisodePrefab>();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->dataType, EpisodeDataType::FHD);
    // This value and the 720 below are halves of the test room's 1920 by 1440 units.
    EXPECT_EQ(room->GetHalfWidthByDataType(), 960);
    EXPECT_EQ(room->GetHeightByDataType(), 720);
    EXPECT_TRUE(room->removeImage);
    EXPECT_TRUE(room->bluePrintImage);
    ASSERT_EQ(room->GetDataCount(), 6);

    const EpisodePrefabData* const lamp = room->GetData(4);
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->table.episode, 4);
    EXPECT_EQ(lamp->table.price, 400);
    EXPECT_EQ(lamp->table.pivot, Pivot::BOTTOM);
    EXPECT_EQ(lamp->table.listBundleProbIndex, std::vector<int>{5});
    EXPECT_EQ(lamp->GetName(), "Lamp 4");
    EXPECT_EQ(room->GetData(2)->table.listPrecedBuildIndex, std::vector<int>{1});
    ASSERT_TRUE(lamp->target);
    EXPECT_EQ(lamp->target->GetTransform().LocalPosition().x, 40.f);

    // The target shows the worn picture, each variant, and nothing changes for a value out of range.
    const Ref<SpriteRenderer> picture = lamp->target->GetComponent<SpriteRenderer>();
    EXPECT_EQ(picture->GetSprite(), lamp->baseImage);
    EXPECT_EQ(picture->sortingOrder, 4);
    // Variants count from 1, so 2 shows images[1]. With three variants, 4 and 0 lie just outside
    // the range on either side and must leave the picture as it is.
    lamp->ChangeImage(2);
    EXPECT_EQ(picture->GetSprite(), lamp->images[1]);
    lamp->ChangeImage(4);
    lamp->ChangeImage(0);
    EXPECT_EQ(picture->GetSprite(), lamp->images[1]);
    lamp->SetBaseImage();
    EXPECT_EQ(picture->GetSprite(), lamp->baseImage);
    DestroyNow(root);
}

TEST_F(EpisodeBundleTest, PicturesDecodedAheadMakeTheSameRoom)
{
    const Ref<GameObject> plain = Read(EpisodeTestRoom::Bundle());
    const Ref<GameObject> ahead = Read(EpisodeTestRoom::Bundle(), nullptr, true);
    ASSERT_TRUE(plain && ahead);
    const Ref<EpisodePrefab> plainRoom = plain->GetComponent<EpisodePrefab>();
    const Ref<EpisodePrefab> aheadRoom = ahead->GetComponent<EpisodePrefab>();
    // An ASSERT inside the lambda leaves only the lambda, so a size mismatch in one pair does not
    // stop the comparison of the others. The two sample points are a corner and the middle.
    const auto same = [](const Sprite& left, const Sprite& right, int index) {
        ASSERT_EQ(left.Size(), right.Size()) << index;
        const Texture& one = left.Page();
        const Texture& other = right.Page();
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{one.Width() / 2, one.Height() / 2}})
            EXPECT_EQ(one.Pixel(x, y), other.Pixel(x, y)) << index;
    };
    same(plainRoom->removeImage, aheadRoom->removeImage, 0);
    same(plainRoom->bluePrintImage, aheadRoom->bluePrintImage, 0);
    int compared = 0;
    // GetData gives null for an index that the room lacks, so the loop can run past the last
    // object. The count of 6 afterwards keeps it from passing with nothing compared.
    for (int index = 0; index <= 10; ++index)
        if (const EpisodePrefabData* const data = plainRoom->GetData(index)) {
            ASSERT_TRUE(aheadRoom->GetData(index)) << index;
            same(data->baseImage, aheadRoom->GetData(index)->baseImage, index);
            same(data->images[2], aheadRoom->GetData(index)->images[2], index);
            ++compared;
        }
    EXPECT_EQ(compared, 6);
    DestroyNow(plain);
    DestroyNow(ahead);
}

TEST_F(EpisodeBundleTest, OnlyThePicturesThatTheRoomShowsAreKeptDecodedAhead)
{
    // The clean-up is done and object 3 shows its second variant; the others are not built.
    const BuiltVariant built = [](int index) { return index == 0 ? 1 : (index == 3 ? 2 : 0); };
    const Ref<GameObject> root = Read(EpisodeTestRoom::Bundle(), nullptr, true, built);
    ASSERT_TRUE(root);
    const Ref<EpisodePrefab> room = root->GetComponent<EpisodePrefab>();
    const EpisodePrefabData& three = *room->GetData(3);
    const auto isKept = [](const Sprite& sprite) { return !sprite.Page().Data()->bitmap.Empty(); };
    EXPECT_TRUE(isKept(room->bluePrintImage));
    EXPECT_FALSE(isKept(room->removeImage)) << "the room is cleaned up";
    EXPECT_TRUE(isKept(room->GetData(0)->baseImage));
    EXPECT_TRUE(isKept(three.baseImage)) << "the other objects show it";
    EXPECT_TRUE(isKept(three.images[1]));
    EXPECT_FALSE(isKept(three.images[0]));
    EXPECT_FALSE(isKept(three.images[2]));
    EXPECT_FALSE(isKept(three.icons[0]));

    // Those let go still measure and read as they are.
    EXPECT_EQ(three.images[0].Size(), three.images[1].Size());
    // The pixel reads come last, so that whatever they bring back into memory cannot disturb the
    // checks above.
    EXPECT_EQ(PackColor(three.images[0].Page().Pixel(1, 1)), 0xFFE04040u);
    EXPECT_EQ(PackColor(room->removeImage.Page().Pixel(0, 0)), 0xFF404040u);
    DestroyNow(root);
}

TEST_F(EpisodeBundleTest, ABrokenOrHostileBundleMakesNoRoom)
{
    // Each change is made on a new copy of the sound layout, so a case fails for its one fault and
    // not for a leftover of another.
    const auto with = [](const std::function<void(json&)>& change) {
        json layout = EpisodeTestRoom::Layout();
        change(layout);
        return EpisodeTestRoom::Bundle(layout);
    };
    auto noLayout = EpisodeTestRoom::Entries();
    noLayout.erase("room.json");
    auto badPicture = EpisodeTestRoom::Entries();
    badPicture["images/red.png"] = "not a picture";

    // The zips themselves open, so it is their content that must be refused. In the case of the
    // object given twice, the fourth entry takes the index 2 that the third already has; in that
    // of two variants, the list is one short of the three that an object needs.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"no layout", EpisodeTestRoom::ZipOf(noLayout)},
        {"layout not JSON", EpisodeTestRoom::ZipOf({{"room.json", "{\"objects\": ["}})},
        {"picture leaving its folder", with([](json& l) { l["objects"][1]["before"] = "../room"; })},
        {"picture by absolute path", with([](json& l) { l["removeImage"] = "/etc/passwd"; })},
        {"missing picture", with([](json& l) { l["objects"][2]["images"][0] = "purple"; })},
        {"picture that does not decode", EpisodeTestRoom::ZipOf(badPicture)},
        {"object twice", with([](json& l) { l["objects"][3]["index"] = 2; })},
        {"two variants", with([](json& l) { l["objects"][1]["images"] = {"red", "green"}; })},
        {"unknown resolution", with([](json& l) { l["dataType"] = "Huge"; })},
        {"wrong type", with([](json& l) { l["objects"][1]["index"] = "one"; })},
        {"unknown pivot", with([](json& l) { l["objects"][1]["table"]["pivot"] = "DIAGONAL"; })},
    };
    // The broken picture is one that a room with nothing built does not show, and is still found out.
    const BuiltVariant nothingBuilt = [](int) { return 0; };
    // Each of the eleven bundles is read three ways: without early decoding, with it, and with it
    // while only the pictures of an unbuilt room are kept. A picture that is dropped from memory
    // must still have been checked.
    for (const auto& [name, zip] : cases)
        for (const auto& [ahead, built] :
             {std::pair{false, BuiltVariant{}}, std::pair{true, BuiltVariant{}}, std::pair{true, nothingBuilt}}) {
            // A new string for each read, so that the message of an earlier failure cannot satisfy
            // the check.
            std::string problem;
            EXPECT_FALSE(Read(zip, &problem, ahead, built)) << name;
            EXPECT_NE(problem.find("ep-004"), std::string::npos) << name << ": " << problem;
        }
    // A layout value of the wrong type must come back as a problem text and not as an exception
    // recorded by the engine.
    EXPECT_TRUE(TakeExceptions().empty());

    // An entry whose path leaves the bundle makes the whole zip unreadable.
    for (const char* outside : {"../room.png", "images/../../room.png", "/tmp/room.png", "C:/room.png"}) {
        auto files = EpisodeTestRoom::Entries();
        files[outside] = "x";
        EXPECT_FALSE(AssetBundle::FromZip("ep-004", EpisodeTestRoom::ZipOf(files))) << outside;
    }
    auto nested = EpisodeTestRoom::Entries();
    // Two dots inside a file name do not climb out of a folder, so a plain search for them would
    // refuse a good bundle.
    nested["images/old..name.png"] = "x";
    EXPECT_TRUE(AssetBundle::FromZip("ep-004", EpisodeTestRoom::ZipOf(nested)));
}

TEST_F(EpisodeBundleTest, TheSourceOfARoomPacksIntoABundleThatTheGameReads)
{
    const std::filesystem::path root = Folders::Data() / "episode-pack";
    // A run that stopped at a failed ASSERT leaves its files behind, so the folder is emptied
    // before use as well as at the end.
    std::filesystem::remove_all(root);
    const std::filesystem::path folder = root / "source/episodes/ep-004";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(Files::Write(folder / "room.json", EpisodeTestRoom::Layout().dump()));
    // A picture that the layout names needs a source here, or the pack reports a problem. The same
    // drawing serves for all of them; its width of 40 is what the packed picture is checked for
    // below.
    for (const char* name : {"floor", "cover", "plan", "clean", "worn", "red", "green", "blue"})
        ASSERT_TRUE(Files::Write(folder / (std::string{name} + ".svg"),
                                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)"
                                 R"(<rect width="40" height="30" rx="6" fill="#E04040"/></svg>)"));

    Pack pack{root / "source", root / "output", root / "cache"};
    pack.Run(PackEpisodes);
    EXPECT_TRUE(pack.Problems().empty());
    const std::optional<std::string> packed = Files::Read(root / "output/Android/ep-004");
    ASSERT_TRUE(packed);
    const Ref<GameObject> room = Read(*packed);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->GetComponent<EpisodePrefab>()->GetData(3)->images[0].Size().x, 40.f);
    DestroyNow(room);

    // A picture that the layout names but the folder lacks fails the pack, naming it.
    std::filesystem::remove(folder / "green.svg");
    // Uses the output and cache folders of the first run, so the missing source must be noticed
    // even though earlier results may still lie there.
    Pack broken{root / "source", root / "output", root / "cache"};
    broken.Run(PackEpisodes);
    ASSERT_EQ(broken.Problems().size(), 1u);
    EXPECT_NE(broken.Problems()[0].find("green"), std::string::npos);
    std::filesystem::remove_all(root);
}

TEST_F(EpisodeBundleTest, AnObjectIsNamedInThePlayersLanguageWhereTheRoomHasIt)
{
    EpisodePrefabData rug;
    rug.table.en = "Rug";
    rug.table.de = "Teppich";
    rug.table.ko = "러그";
    EpisodePrefabData lamp;
    lamp.table.en = "Lamp";
    const std::string before = Settings::Current().language;
    // Each row is a language, the rug's name and the lamp's. The de_DE row must find the plain de
    // entry, ja and fr have no entry and fall back to English, and the lamp has only its English
    // name.
    const std::array<std::array<std::string, 3>, 5> cases{{{"de_DE", "Teppich", "Lamp"},
                                                           {"ko", "러그", "Lamp"},
                                                           {"ja", "Rug", "Lamp"},
                                                           {"fr", "Rug", "Lamp"},
                                                           {"en", "Rug", "Lamp"}}};
    for (const auto& [language, rugName, lampName] : cases) {
        Settings::Current().language = language;
        EXPECT_EQ(rug.GetName(), rugName) << language;
        EXPECT_EQ(lamp.GetName(), lampName) << language;
    }
    Settings::Current().language = before;
}

TEST_F(EpisodeBundleTest, PricesFollowTheEpisodeAndTheObject)
{
    // Each entry is episode, object index and price, where index 0 is the clean-up: that of
    // episode 1 is free, that of episode 3 costs 800.
    const std::vector<std::tuple<int, int, int>> prices{
        {1, 0, 0},   {1, 1, 490}, {1, 2, 510},   {1, 3, 500},   {2, 5, 710},
        {3, 0, 800}, {3, 3, 800}, {11, 2, 1230}, {15, 1, 1240}, {40, 0, 1280},
    };
    for (const auto& [episode, index, price] : prices)
        EXPECT_EQ(EpisodePrefab::GetProbPrice(episode, index), price) << episode << "-" << index;
}

TEST_F(EpisodeBundleTest, BuildOrderKeepsAuthoringOrderForTies)
{
    json layout = EpisodeTestRoom::Layout();
    // Object 1 moves behind the others with 7, and object 3 shares rank 2 with object 2. The sort
    // has to be stable for 2 to stay ahead of 3.
    layout["objects"][1]["table"]["buildorder"] = 7;
    layout["objects"][3]["table"]["buildorder"] = 2; // ties with object 2, which comes first
    const Ref<GameObject> root = Read(EpisodeTestRoom::Bundle(layout));
    ASSERT_TRUE(root);
    std::vector<int> order;
    for (const EpisodePrefabData* data : root->GetComponent<EpisodePrefab>()->GetSortedDataByBuildOrder())
        order.push_back(data->index);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4, 5, 1}));
    DestroyNow(root);
}

TEST_F(EpisodeBundleTest, TheRoomKeepsItsWidthWhenTheWindowChangesShape)
{
    const Vector2 before = Screen::Size();
    const Ref<GameObject> eye = Build(R"({"components": {"Camera": {"main": true}}})");
    Camera* const camera = Camera::Main();
    ASSERT_TRUE(camera);
    // The bare room has the default data type, whose half width is 1024, so a window of 1280 by
    // 720 needs 1024 * 720 / 1280 = 576 as the camera's half height.
    const Ref<EpisodePrefab> room = Make<EpisodePrefab>();
    Screen::SetSize(1280, 720);
    room->SetMainCameraSize();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 576.f);

    Screen::SetSize(1720, 720);
    // SetMainCameraSize is not called again, so the new shape has to be noticed while frames run:
    // 1024 * 720 / 1720 is about 428.65.
    RunFrames();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 1024.f * 720.f / 1720.f)
        << "a wider window still shows the room's width";

    // A size that the room did not set means that something else has taken over the camera.
    // Without that distinction, the return to 1280 by 720 would put 576 back over the 300.
    camera->SetOrthographicSize(300.f);
    Screen::SetSize(1280, 720);
    RunFrames();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 300.f) << "a camera that someone else has set is left alone";

    DestroyNow(Ref<GameObject>{room->GetObject()});
    DestroyNow(eye);
    Screen::SetSize(static_cast<int>(before.x), static_cast<int>(before.y));
}

} // namespace
