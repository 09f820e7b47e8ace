#include "engine/render/Compositor.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelTest.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/TextureData.h"
#include "engine/resources/Templates.h"
#include "engine/ui/RawImage.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <fstream>
#include <future>
#include <sstream>

namespace {

class Drawing : public PixelTest {
protected:
    Drawing() { std::filesystem::create_directories(folder); }
    ~Drawing() override { std::filesystem::remove_all(folder); }

    // Red in its upper left quarter, and blue elsewhere.
    static Bitmap Cornered(int side)
    {
        Bitmap bitmap{side, side, kBlue};
        for (int y = 0; y < side / 2; ++y)
            std::fill_n(&bitmap.At(0, y), side / 2, kRed);
        return bitmap;
    }

    std::string Read(const char* name) const
    {
        std::ostringstream bytes;
        bytes << std::ifstream{folder / name}.rdbuf();
        return bytes.str();
    }

    // Draws a picture, a still sprite, a moving one and another still one over them, and looks at what is kept.
    void ShowLeadingBatchesKept(float scale);

    const std::filesystem::path folder = testing::TempDir() + "plumvista-drawing-" + std::to_string(getpid());
};

TEST_F(Drawing, TheLayoutIsWhollyVisibleAndBackgroundsReachTheEdgesAtAnySize)
{
    const auto background = Show({128, 72, kBlue});
    background->drawMode = SpriteDrawMode::Cover;
    const Vector3 corner{630.f, 350.f};
    Show({20, 20, kRed})->GetTransform().SetPosition(corner);

    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {1000, 800}, {1500, 500}, {481, 903}}) {
        SCOPED_TRACE(width);
        Display::Resize(width, height);
        Shoot();
        ASSERT_EQ(picture.Size(), (Vector2{static_cast<float>(width), static_cast<float>(height)}));
        EXPECT_EQ(Count(kBlack), 0);
        EXPECT_NEAR(std::sqrt(Count(kRed)), 20.f * Screen::Scale(), 1.f);

        const Vector3 screen = camera->WorldToScreenPoint(corner);
        const Vector2 pointer = Screen::WindowToScreen({screen.x, static_cast<float>(height) - screen.y});
        EXPECT_EQ(camera->ScreenToWorldPoint(pointer), corner);
        EXPECT_TRUE(Shows(corner.x, corner.y, kRed));
    }
}

// A cover hides the camera's background and all drawn before it, which are then not drawn at all; the picture is the
// same.
TEST_F(Drawing, WhatAnOpaquePictureOverTheWholeScreenHidesIsNotDrawn)
{
    struct Case {
        const char* what;
        Bitmap bitmap;
        Color tint;
        bool hides;
    };
    Bitmap holed{128, 72, kBlue};
    holed.At(90, 40) = 0x80FFFFFF;
    const std::vector<Case> cases = {{"an opaque cover", {128, 72, kBlue}, {}, true},
                                     {"one that has a translucent pixel", holed, {}, false},
                                     {"a translucent tint", {128, 72, kBlue}, Color{}.WithAlpha(0.9f), false},
                                     {"one that leaves an edge", {120, 72, kBlue}, {}, false}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const auto under = Show({40, 40, kRed});
        const auto cover = Show(row.bitmap);
        cover->drawMode = SpriteDrawMode::Simple;
        cover->GetTransform().SetLocalScale({10.f, 10.f});
        cover->color = row.tint;
        cover->sortingOrder = 1;
        const auto over = Show({20, 20, kGreen});
        over->sortingOrder = 2;

        DrawList list;
        Compositor::Compose(list);
        // The camera's opaque background always spares the clear.
        EXPECT_TRUE(list.CoversTarget());
        EXPECT_EQ(list.Batches().front().texture == cover->sprite.Page(), row.hides);
        // The background, the red square, the cover and the green square, unless the cover hides the first two.
        EXPECT_EQ(list.Batches().size(), row.hides ? 2u : 4u);
        Shoot();
        EXPECT_TRUE(Shows(0.f, 0.f, kGreen));
        EXPECT_TRUE(Shows(300.f, 200.f, kBlue));
        EXPECT_EQ(Count(kBlack) > 0, row.bitmap.width < 128);
        for (const auto& renderer : {under, cover, over})
            renderer->GetObject().SetActive(false);
    }
}

// A picture across the whole screen that is opaque next to its lower (or, flipped, upper) edge clips what lies under
// those rows, and the picture stays the same.
TEST_F(Drawing, WhatTheOpaqueRowsOfAPictureAcrossTheScreenHideIsNotDrawn)
{
    struct Case {
        const char* what;
        Bitmap bitmap;
        bool flipped;
        Color tint;
        // The rows of the screen, from its top, that the red square's clip leaves out; none if it is not clipped.
        float hiddenFrom, hiddenTo;
        // How far the cover is moved down, in units.
        float lowered = 0.f;
    };
    // Clear above, opaque blue from row 36 down.
    const auto halved = [](int width) {
        Bitmap bitmap{width, 72, 0x00000000};
        for (int y = 36; y < 72; ++y)
            std::fill_n(&bitmap.At(0, y), width, kBlue);
        return bitmap;
    };
    Bitmap holed = halved(128);
    holed.At(60, 71) = 0x80FFFFFF;
    // Opaque but for a pixel of its lowest row, and drawn along the bottom half of the screen only.
    Bitmap low{128, 36, kBlue};
    low.At(60, 35) = 0x80FFFFFF;
    const std::vector<Case> cases = {
        {"opaque below", halved(128), false, {}, 370.f, 720.f},
        {"opaque below, drawn upside down", halved(128), true, {}, 0.f, 350.f},
        {"with a translucent pixel on its edge", holed, false, {}, 0.f, 0.f},
        {"short of the screen's sides", halved(120), false, {}, 0.f, 0.f},
        {"with a translucent tint", halved(128), false, Color{}.WithAlpha(0.9f), 0.f, 0.f},
        {"along the bottom only, with a translucent pixel on its edge", low, false, {}, 0.f, 0.f, 180.f}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const auto under = Show({400, 600, kRed});
        const auto cover = Show(row.bitmap);
        cover->drawMode = SpriteDrawMode::Simple;
        cover->GetTransform().SetLocalScale({10.f, 10.f});
        cover->flipY = row.flipped;
        cover->color = row.tint;
        cover->sortingOrder = 1;
        cover->GetTransform().SetPosition({0.f, -row.lowered});

        DrawList list;
        Compositor::Compose(list);
        const auto batch = std::ranges::find(list.Batches(), under->sprite.Page(), &DrawList::Batch::texture);
        ASSERT_NE(batch, list.Batches().end());
        if (row.hiddenTo > row.hiddenFrom) {
            EXPECT_LE(batch->clip.y, row.hiddenTo);
            EXPECT_GE(batch->clip.Max().y, row.hiddenFrom);
            EXPECT_TRUE(batch->clip.y >= row.hiddenTo - 12.f || batch->clip.Max().y <= row.hiddenFrom + 12.f);
        } else {
            EXPECT_EQ(batch->clip, (Rect{0.f, 0.f, 1280.f, 720.f}));
        }
        Shoot();
        // The red square shows through the clear half of the cover, up to the line, and not at all under the blue.
        const float clear = row.flipped ? -150.f : 150.f;
        if (row.tint.a == 1.f && row.bitmap.width == 128) {
            EXPECT_TRUE(Shows(0.f, clear, kRed));
            EXPECT_TRUE(Shows(0.f, clear * 0.1f, kRed));
            EXPECT_TRUE(Shows(0.f, -clear * 0.1f, kBlue));
            EXPECT_TRUE(Shows(0.f, -clear, kBlue));
            EXPECT_TRUE(Shows(300.f, clear, kBlack));
        }
        for (const auto& renderer : {under, cover})
            renderer->GetObject().SetActive(false);
    }
}

// A picture drawn scaled in two frames running is drawn from then on from a copy at that size: the pixels stay the
// same, blended or, when the copy is opaque, copied; a picture that a mask cuts inside the screen is not copied.
TEST_F(Drawing, AScaledPictureDrawnFromACopyAtItsSizeShowsTheSamePixels)
{
    struct Case {
        const char* what;
        std::uint32_t corner;
        bool masked;
        bool copied;
    };
    const std::vector<Case> cases = {{"an opaque picture", 0xFF20C040, false, true},
                                     {"one with a translucent corner", 0x40FFFFFF, false, true},
                                     {"one that a mask cuts", 0xFF20C040, true, true}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const auto under = Show({300, 300, kRed});
        // A gradient, which scaling mixes, with its upper left quarter of another colour.
        Bitmap bitmap{64, 48};
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                bitmap.At(x, y) = x < 32 && y < 24 ? row.corner : 0xFF000000 | (x * 4) << 16 | (y * 5) << 8 | 0x80;
        const auto scaled = Show(bitmap);
        scaled->GetTransform().SetLocalScale({7.3f, 5.9f});
        scaled->sortingOrder = 1;
        Ref<SpriteMask> mask;
        if (row.masked) {
            mask = Make<SpriteMask>();
            mask->size = {300.f, 200.f};
            scaled->mask = mask;
        }

        const std::size_t copies = Painter::Current()->CopyCount();
        Shoot();
        const Texture first = picture;
        EXPECT_EQ(Painter::Current()->CopyCount(), copies);
        Shoot();
        Shoot();
        EXPECT_EQ(Painter::Current()->CopyCount(), copies + (row.copied ? 1 : 0));
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                ASSERT_EQ(PackColor(picture.Pixel(x, y)), PackColor(first.Pixel(x, y))) << x << ", " << y;
        // Red shows through the translucent corner, and not through the opaque one.
        EXPECT_EQ((At(-120.f, 60.f) >> 16 & 0xFF) > 0x80, row.corner >> 24 != 0xFF);

        for (const auto& renderer : {under, scaled})
            DestroyNow(renderer);
        if (mask)
            DestroyNow(mask);
        Shoot();
    }
}

// As drawn by the renderers that fill through shaders, the leading batches of the frames that stay the same are drawn,
// after some frames, as one picture kept of the screen they left: up to what moves, then all once it stops, and none
// once one of them changes. The pixels stay the same.
TEST_F(Drawing, TheLeadingBatchesThatStayTheSameAreDrawnAsOnePictureKeptOfThem)
{
    // Over the whole screen, or over a part of it, the rest being cleared.
    for (const float scale : {10.3f, 3.f}) {
        SCOPED_TRACE(scale);
        ShowLeadingBatchesKept(scale);
    }
}

void Drawing::ShowLeadingBatchesKept(float scale)
{
    Painter::Current()->SetShaderWays(true);
    // A gradient, which filtering mixes as it scales.
    Bitmap bitmap{128, 72};
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.At(x, y) = 0xFF000000 | (x * 2) << 16 | (y * 3) << 8 | ((x + y) % 7) * 30;
    const auto background = Show(bitmap);
    background->GetTransform().SetLocalScale({scale, scale});
    const auto still = Show({40, 40, kRed});
    still->GetTransform().SetPosition({-200.f, 0.f});
    still->sortingOrder = 1;
    const auto moving = Show({30, 30, kGreen});
    moving->sortingOrder = 2;
    const auto over = Show({20, 20, kBlue});
    over->GetTransform().SetPosition({200.f, 0.f});
    over->sortingOrder = 3;
    DrawList list;
    Compositor::Compose(list);
    const auto batchOf = [&](const Ref<SpriteRenderer>& renderer) {
        return static_cast<std::size_t>(
            std::ranges::find(list.Batches(), renderer->sprite.Page(), &DrawList::Batch::texture) -
            list.Batches().begin());
    };
    ASSERT_LT(batchOf(over), list.Batches().size());
    const auto frames = [&](int count, bool isMoving) {
        for (int frame = 0; frame < count; ++frame) {
            if (isMoving)
                moving->GetTransform().SetPosition({static_cast<float>(frame % 5), 0.f});
            Shoot();
        }
    };

    Shoot();
    const Texture first = picture;
    const auto isAsFirst = [&] {
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (PackColor(picture.Pixel(x, y)) != PackColor(first.Pixel(x, y)))
                    return false;
        return true;
    };
    frames(12, true);
    EXPECT_EQ(Painter::Current()->LeadingBatchesKept(), batchOf(moving));
    moving->GetTransform().SetPosition({});
    Shoot();
    EXPECT_TRUE(isAsFirst());

    frames(25, false);
    EXPECT_EQ(Painter::Current()->LeadingBatchesKept(), list.Batches().size());
    EXPECT_TRUE(isAsFirst());

    still->color = {0.f, 0.f, 1.f};
    Shoot();
    EXPECT_EQ(Painter::Current()->LeadingBatchesKept(), 0u);
    EXPECT_TRUE(Shows(-200.f, 0.f, kBlack));
    EXPECT_TRUE(Shows(0.f, 0.f, kGreen));
    Painter::Current()->SetShaderWays(false);
    for (const auto& renderer : {background, still, moving, over})
        DestroyNow(renderer);
}

// Behind a cover, as while a scene loads, what it hides goes to the graphics card a part a frame, and what is expected
// goes once its pixels are there: the frame in which the cover goes finds all of it uploaded, and shows all of it.
TEST_F(Drawing, WhatACoverHidesAndWhatIsExpectedAreUploadedAheadWithoutWaiting)
{
    const auto isUploaded = [](const Texture& texture) { return texture.Data()->uploaded != nullptr; };
    const auto cover = Show({128, 72, kBlue});
    cover->drawMode = SpriteDrawMode::Simple;
    cover->GetTransform().SetLocalScale({10.f, 10.f});
    cover->sortingOrder = 1;
    std::vector<Ref<SpriteRenderer>> hidden;
    for (const std::uint32_t color : {kRed, kGreen, kWhite, kRed, kGreen, kWhite}) {
        hidden.push_back(Show({1000, 1000, color}));
        hidden.back()->GetTransform().SetLocalScale({0.02f, 0.02f});
        hidden.back()->GetTransform().SetPosition({-500.f + 150.f * static_cast<float>(hidden.size()), 0.f});
    }
    std::promise<Bitmap> making;
    const Texture expected = Texture::FromFuture(64, 64, making.get_future());
    Painter::Expect(expected);

    int uploaded = 0;
    for (std::size_t frame = 0; frame < hidden.size() && uploaded < static_cast<int>(hidden.size()); ++frame) {
        Shoot();
        EXPECT_EQ(Count(kBlue), picture.Width() * picture.Height());
        const int now = static_cast<int>(
            std::ranges::count_if(hidden, [&](const auto& renderer) { return isUploaded(renderer->sprite.Page()); }));
        EXPECT_GT(now, uploaded) << "frame " << frame;
        uploaded = now;
        // A cover about to open would wait.
        EXPECT_TRUE(Painter::IsUploadingAhead()) << "frame " << frame;
    }
    EXPECT_EQ(uploaded, static_cast<int>(hidden.size()));
    EXPECT_FALSE(isUploaded(expected));
    // Pixels on their way are not waited for to tell what is opaque, and the answer is not kept once they are there.
    EXPECT_FALSE(expected.Data()->IsOpaque(0, 0, 64, 64));
    EXPECT_EQ(expected.Data()->OpaqueRun(0, 64, 0, 1), 0);

    making.set_value({64, 64, kGreen});
    Shoot();
    EXPECT_TRUE(isUploaded(expected));
    EXPECT_FALSE(Painter::IsUploadingAhead());
    EXPECT_TRUE(expected.Data()->IsOpaque(0, 0, 64, 64));
    EXPECT_EQ(expected.Data()->OpaqueRun(0, 64, 0, 1), 64);

    cover->GetObject().SetActive(false);
    Shoot();
    for (const std::uint32_t color : {kRed, kGreen, kWhite})
        EXPECT_NEAR(std::sqrt(static_cast<float>(Count(color)) / 2.f), 20.f * Screen::Scale(), 1.f);
}

TEST_F(Drawing, ADimmedPictureLooksAsIfAFillLayOverItAndIsCopiedOnlyWhenItsPartChanges)
{
    const auto tree = Build(R"({"components": {"Canvas": {}}, "children": [{"name": "Room", "components": {
        "RectTransform": {"anchorMin": 0, "anchorMax": 1}, "RawImage": {"dim": "#FF000080"}}}]})");
    const Ref<RawImage> room = tree->GetTransform().Find("Room")->GetComponent<RawImage>();
    room->SetTexture(Texture::FromBitmap({64, 36, kWhite}));
    const auto channel = [&](int shift) { return static_cast<int>(At(100.f, 100.f) >> shift & 0xFF); };
    Shoot();
    EXPECT_EQ(channel(16), 0xFF);
    EXPECT_NEAR(channel(8), 0x7F, 2);
    EXPECT_NEAR(channel(0), 0x7F, 2);

    DrawList list;
    Compositor::Compose(list);
    // The room hides the camera's background, and the fill is in the room's own picture.
    ASSERT_EQ(list.Batches().size(), 1u);
    const Texture dimmed = list.Batches().front().texture;
    EXPECT_NE(dimmed, room->GetTexture());
    Compositor::Compose(list);
    EXPECT_EQ(list.Batches().front().texture, dimmed);
    room->SetUVRect({0.f, 0.f, 0.5f, 1.f});
    Compositor::Compose(list);
    EXPECT_NE(list.Batches().front().texture, dimmed);
    EXPECT_EQ(list.Batches().front().texture.Width(), 33);
}

TEST_F(Drawing, ThePointerFollowsDensityAndCamerasFollowTheirPlaceAndSize)
{
    Screen::SetSize(2000, 1600, 2.f);
    EXPECT_EQ(Screen::WindowToScreen({1000.f, 0.f}), (Vector2{2000.f, 1600.f}));
    camera->GetTransform().SetPosition({100.f, 50.f});
    EXPECT_EQ(camera->ViewportToWorldPoint({1.f, 1.f}), (Vector3{740.f, 562.f}));
    camera->fitLayout = false;
    camera->SetOrthographicSize(200.f);
    EXPECT_EQ(camera->ViewportToWorldPoint({1.f, 1.f}), (Vector3{350.f, 250.f}));
    EXPECT_EQ(camera->WorldToViewportPoint({-150.f, 50.f}), (Vector3{0.f, 0.5f}));
}

TEST_F(Drawing, WhatIsInFrontIsDecidedByCameraThenLayerThenOrderThenDepthThenAge)
{
    const auto red = Show({10, 10, kRed});
    const auto green = Show({10, 10, kGreen});
    const auto front = [&](std::uint32_t color) {
        Shoot();
        return Shows(0, 0, color);
    };
    red->SetEnabled(false);
    red->SetEnabled(true);
    EXPECT_TRUE(front(kGreen));
    red->GetTransform().SetPosition({0.f, 0.f, -1.f});
    EXPECT_TRUE(front(kRed));
    green->sortingOrder = 1;
    EXPECT_TRUE(front(kGreen));
    red->sortingLayer = SortingLayer::GameEffect;
    EXPECT_TRUE(front(kRed));

    green->GetObject().SetLayer(Layer::UI);
    const auto second = Build(R"({"components": {"Camera": {"depth": 1, "main": true, "cullingMask": ["UI"]}}})");
    EXPECT_EQ(Camera::Main(), second->TryGet<Camera>());
    EXPECT_TRUE(front(kGreen));
    camera->depth = 2.f;
    EXPECT_TRUE(front(kRed));
    DestroyNow(red->GetObject());
    EXPECT_TRUE(front(kGreen));
}

TEST_F(Drawing, SpritesFlipTurnAndTakeATint)
{
    const auto sprite = Show(Cornered(100));
    const auto redCorner = [&](float x, float y) {
        Shoot();
        return Shows(x, y, kRed) && Shows(-x, y, kBlue) && Shows(x, -y, kBlue);
    };
    EXPECT_TRUE(redCorner(-25, 25));
    sprite->flipX = true;
    EXPECT_TRUE(redCorner(25, 25));
    sprite->flipY = true;
    EXPECT_TRUE(redCorner(25, -25));
    sprite->GetTransform().SetRotation(90.f);
    EXPECT_TRUE(redCorner(25, 25));

    sprite->color = {1.f, 1.f, 0.f, 0.5f};
    Shoot();
    EXPECT_NEAR(At(25, 25) >> 16 & 0xFF, 128, 3);
    EXPECT_TRUE(Shows(-25, 25, kBlack));
}

TEST_F(Drawing, ALargeTurnedSpriteKeepsItsPicture)
{
    Display::Resize(2560, 1440);
    Show(Cornered(2000))->GetTransform().SetRotation(45.f);
    Shoot();
    EXPECT_TRUE(Shows(-600, 0, kRed));
    EXPECT_TRUE(Shows(600, 0, kBlue));
    EXPECT_EQ(Count(kBlack), 0);
}

TEST_F(Drawing, ALargeTurnedSpriteShowsNothingElseOfItsAtlasPage)
{
    const auto rays = Show(Cornered(40));
    rays->SetSprite(Sprite::Named("title/rays"));
    rays->GetTransform().SetRotation(20.f);
    rays->GetTransform().SetLocalScale({2.1f, 2.1f});
    const Texture picture = Display::Capture();
    const auto isColoured = [](std::uint32_t pixel) { return (pixel & 0xFF) != (pixel >> 16 & 0xFF); };
    EXPECT_EQ(std::ranges::count_if(picture.Data()->Pixels().pixels, isColoured), 0);
}

// The painter draws a large turned picture itself, where the software renderer's triangles would be slow. Both take
// the texel under each pixel's centre; they may round an edge or a texel apart, and blending by a step.
TEST_F(Drawing, ALargeTurnedSpriteShowsThePixelsThatTrianglesWould)
{
    struct Case {
        const char* what;
        float degrees;
        float scale;
        Vector2 position;
        Color tint;
        bool flipped;
        bool masked;
    };
    const std::vector<Case> cases = {
        {"a slight turn", 3.f, 5.f, {}, {1.f, 1.f, 1.f, 1.f}, false, false},
        {"an eighth, tinted", 45.f, 5.f, {}, {1.f, 0.8f, 0.6f, 0.5f}, false, false},
        {"past a quarter, flipped", 110.f, 4.5f, {}, {1.f, 1.f, 1.f, 1.f}, true, false},
        {"backwards, off the screen's edges", -160.f, 8.f, {300.f, -150.f}, {1.f, 1.f, 1.f, 0.53f}, false, false},
        {"cut by a mask", 20.f, 6.f, {-100.f, 50.f}, {0.5f, 1.f, 1.f, 1.f}, false, true},
    };
    // Changing slowly, so that a texel apart is a step or two apart; translucent at one side.
    Bitmap bitmap{160, 120};
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.At(x, y) = static_cast<std::uint32_t>(0x60 + x) << 24 | static_cast<std::uint32_t>(x) << 16 |
                              static_cast<std::uint32_t>(y * 2) << 8 | static_cast<std::uint32_t>(0xFF - x - y);
    const auto sprite = Show(bitmap);
    const auto mask = Make<SpriteMask>();
    mask->size = {500.f, 300.f};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        sprite->GetTransform().SetRotation(row.degrees);
        sprite->GetTransform().SetLocalScale({row.scale, row.scale});
        sprite->GetTransform().SetPosition({row.position.x, row.position.y});
        sprite->color = row.tint;
        sprite->flipX = row.flipped;
        sprite->mask = row.masked ? mask : Ref<SpriteMask>{};

        Painter::Current()->SetTurnedAsTriangles(true);
        Shoot();
        const Texture triangles = picture;
        Painter::Current()->SetTurnedAsTriangles(false);
        Shoot();

        int drawn = 0;
        int apart = 0;
        int stepsApart = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const std::uint32_t ours = PackColor(picture.Pixel(x, y));
                const std::uint32_t theirs = PackColor(triangles.Pixel(x, y));
                int most = 0;
                for (const int shift : {0, 8, 16})
                    most = std::max(most, std::abs(static_cast<int>(ours >> shift & 0xFF) -
                                                   static_cast<int>(theirs >> shift & 0xFF)));
                drawn += theirs != kBlack;
                stepsApart += most > 0;
                apart += most > 6;
            }
        // Only along the edges, where one may cover a pixel that the other leaves: fewer than the edges are long.
        const float edges = 2.f * (160.f + 120.f) * row.scale * Screen::Scale();
        EXPECT_GT(drawn, 50'000);
        EXPECT_LT(apart, static_cast<int>(edges)) << drawn;
        // Both drew it, and not one of them twice.
        EXPECT_GT(stepsApart, 0);
    }
}

// A smaller turned picture the painter draws itself, where the software renderer would scale it and then turn it
// through scratch surfaces made anew in each frame. Both mix the four texels around each point. Turned at its own
// size, the two agree but for an edge; scaled, the renderer mixes twice, a little apart from where the texels lie.
// Flipped, the renderer's turning is half a pixel off; the painter's is the mirror of the same turn the other way.
TEST_F(Drawing, ASmallerTurnedSpriteShowsThePixelsThatTheRenderersOwnTurningWould)
{
    struct Case {
        const char* what;
        float degrees;
        float scale;
        Color tint;
        // The most that a pixel's channels may be apart on average, and the share of the pixels far apart.
        double meanApart;
        double farApart;
    };
    const std::vector<Case> cases = {
        {"a slight turn", 3.f, 1.f, {1.f, 1.f, 1.f, 1.f}, 3., 0.03},
        {"an eighth, tinted", 45.f, 1.f, {1.f, 0.8f, 0.6f, 0.5f}, 3., 0.03},
        {"past a quarter, faded", 110.f, 1.f, {1.f, 1.f, 1.f, 0.53f}, 3., 0.03},
        {"backwards, larger", -160.f, 1.5f, {1.f, 1.f, 1.f, 1.f}, 16., 0.25},
        {"smaller", 30.f, 0.7f, {1.f, 1.f, 1.f, 1.f}, 16., 0.25},
    };
    // Squares of 8 texels in two far colours, so that a picture turned without mixing stands out along every border
    // between them; translucent at one side.
    Bitmap bitmap{160, 120};
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.At(x, y) =
                static_cast<std::uint32_t>(0x60 + x) << 24 | ((x / 8 + y / 8) % 2 == 0 ? 0xF0C020u : 0x2040E0u);
    const auto sprite = Show(bitmap);
    // The pixels of two pictures compared, each against the other's at `mirrored(x)`: how many the second drew, how far
    // apart their channels are in all, and how many pixels are far apart.
    struct Apart {
        int drawn = 0;
        double sum = 0.;
        int far = 0;
    };
    const auto compare = [](const Texture& ours, const Texture& expected, auto mirrored) {
        Apart apart;
        for (int y = 0; y < ours.Height(); ++y)
            for (int x = 0; x < ours.Width(); ++x) {
                const std::uint32_t a = PackColor(ours.Pixel(x, y));
                const std::uint32_t b = PackColor(expected.Pixel(mirrored(x), y));
                int most = 0;
                for (const int shift : {0, 8, 16})
                    most = std::max(
                        most, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
                apart.drawn += b != kBlack;
                apart.sum += most;
                constexpr int kFar = 24;
                apart.far += most > kFar;
            }
        return apart;
    };
    const auto same = [](int x) { return x; };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        sprite->GetTransform().SetRotation(row.degrees);
        sprite->GetTransform().SetLocalScale({row.scale, row.scale});
        sprite->color = row.tint;
        sprite->flipX = false;

        Painter::Current()->SetTurnedByRenderer(true);
        Shoot();
        const Texture theirs = picture;
        Painter::Current()->SetTurnedByRenderer(false);
        Shoot();
        const Apart apart = compare(picture, theirs, same);
        const double area = 160. * 120. * row.scale * row.scale * Screen::Scale() * Screen::Scale();
        ASSERT_GT(apart.drawn, area * 0.9);
        EXPECT_LT(apart.sum / apart.drawn, row.meanApart);
        EXPECT_LT(apart.far, apart.drawn * row.farApart);

        // Centred on the screen, which is an even number of pixels wide.
        const Texture unflipped = picture;
        sprite->GetTransform().SetRotation(-row.degrees);
        sprite->flipX = true;
        Shoot();
        const int width = picture.Width();
        const Apart mirror = compare(picture, unflipped, [width](int x) { return width - 1 - x; });
        EXPECT_LT(mirror.sum / mirror.drawn, 0.5);
    }
}

TEST_F(Drawing, ANineSliceKeepsItsRimAndHasNoSeams)
{
    const auto panel = Show(Cornered(40), {10.f, 10.f, 10.f, 10.f});
    panel->drawMode = SpriteDrawMode::Sliced;
    panel->size = {1400.f, 1400.f};
    panel->GetTransform().SetPosition({0.3f, 0.6f});
    Display::Resize(1000, 800);
    panel->GetTransform().SetLocalScale({0.937f, 0.741f});
    Shoot();
    EXPECT_EQ(Count(kBlack), 0);

    Bitmap framed{30, 30, kRed};
    for (int y = 10; y < 20; ++y)
        std::fill_n(&framed.At(10, y), 10, kBlue);
    panel->sprite = Show(framed, {10.f, 10.f, 10.f, 10.f})->sprite;
    panel->size = {200.f, 100.f};
    panel->sortingOrder = 1;
    panel->GetTransform().SetLocalScale(Vector3::One());
    Display::Resize(1280, 720);
    Shoot();
    EXPECT_EQ(Count(kBlue), 180 * 80);
    EXPECT_EQ(Count(kRed), 200 * 100 - 180 * 80);
}

TEST_F(Drawing, MasksShowOnlyWhatIsInsideThem)
{
    const auto mask = Make<SpriteMask>();
    mask->size = {100.f, 50.f};
    Show({400, 400, kGreen})->mask = mask;
    Show({10, 10, kRed})->GetTransform().SetPosition({300.f, 0.f});
    Shoot();
    EXPECT_EQ(Count(kGreen), 5000);
    EXPECT_EQ(Count(kRed), 100);

    mask->GetTransform().SetRotation(30.f);
    Shoot();
    EXPECT_NEAR(Count(kGreen), 5000, 100);

    Bitmap shape = Cornered(100);
    std::ranges::replace(shape.pixels, kRed, 0u);
    mask->sprite = Sprite::FromTexture(Texture::FromBitmap(shape));
    mask->size = {};
    mask->GetTransform().SetRotation(0.f);
    Shoot();
    EXPECT_EQ(Count(kGreen), 7500);
    EXPECT_TRUE(Shows(-25, 25, kBlack));

    DestroyNow(mask);
    Shoot();
    EXPECT_EQ(Count(kGreen), 160000);
}

TEST_F(Drawing, ACameraDrawsIntoATextureSharpOrBlurred)
{
    Show(Cornered(720));
    const Texture sharp = camera->RenderToTexture(320, 180);
    const Texture blurred = camera->RenderToTexture(320, 180, 12.f);
    // Blurred on another thread, and whole when first read.
    Bitmap here = Compositor::Photograph(*camera, 320, 180);
    here.Blur(12.f);
    EXPECT_EQ(blurred.Size(), (Vector2{320.f, 180.f}));
    EXPECT_EQ(blurred.Data()->Pixels().pixels, here.pixels);
    EXPECT_GT(sharp.Pixel(158, 40).r, 0.95f);
    EXPECT_NEAR(blurred.Pixel(159, 40).r, 0.5f, 0.1f);
    EXPECT_GT(blurred.Pixel(120, 40).r, 0.95f);

    const auto monitor = Make<Camera>();
    monitor->targetTexture = Texture::CreateTarget(160, 90);
    const auto screen = Make<SpriteRenderer>();
    screen->sprite = Sprite::FromTexture(monitor->targetTexture);
    screen->GetTransform().SetPosition({500.f, 0.f});
    Shoot();
    EXPECT_TRUE(Shows(480, 20, kRed));
    EXPECT_TRUE(Shows(520, 20, kBlue));
}

TEST_F(Drawing, APageIsReadWhenFirstSeenOrSeenAgainOnceLetGoAndItsSpritesShareABatch)
{
    ASSERT_TRUE(Cornered(80).SavePng(folder / "page.png"));
    std::ofstream{folder / "sprites.json"} << R"({
        "test/red": {"page": "page.png", "rect": [0, 0, 40, 40], "scale": 2, "pivot": [0, 0]},
        "test/blue": {"page": "page.png", "rect": [40, 0, 40, 80], "scale": 1}})";
    Sprite::AddCatalog(folder);
    const auto tree = Build(R"({"position": [5000, 0], "children": [
        {"name": "blue", "components": {"SpriteRenderer": {"sprite": "test/blue"}}},
        {"name": "red", "components": {"SpriteRenderer": {"sprite": "test/red"}}}]})");
    Shoot();
    EXPECT_EQ(Sprite::Find("test/red").Page().Data()->width, 0);

    tree->GetTransform().SetPosition({});
    Shoot();
    EXPECT_EQ(Count(kRed), 20 * 20);
    EXPECT_EQ(Count(kBlue), 40 * 80 - 20 * 20);
    EXPECT_TRUE(Shows(15, 15, kRed));
    DrawList list;
    camera->backgroundColor = Color::Clear();
    Compositor::Compose(list);
    EXPECT_EQ(list.Batches().size(), 1u);

    const TextureData& page = *Sprite::Find("test/red").Page().Data();
    EXPECT_NE(page.uploaded, nullptr);
    Sprite::LetPagesGo("tes");
    EXPECT_NE(page.uploaded, nullptr) << "only a whole folder's name counts";
    Sprite::LetPagesGo("test");
    EXPECT_EQ(page.uploaded, nullptr);
    EXPECT_TRUE(page.bitmap.Empty());
    Shoot();
    EXPECT_EQ(Count(kRed), 20 * 20);
    EXPECT_EQ(Count(kBlue), 40 * 80 - 20 * 20);

    const auto wrong = nlohmann::json::parse(R"({"components": {"SpriteRenderer": {"sprite": "test/rde"}}})");
    EXPECT_THAT(Templates::Check(wrong, "Wrong"), testing::ElementsAre(testing::HasSubstr("test/rde")));
}

TEST_F(Drawing, AScreenshotDecodesAndDamagedPicturesDoNot)
{
    Show(Cornered(100));
    ASSERT_TRUE(Display::SaveScreenshot(folder / "shot.png"));
    EXPECT_FALSE(Display::SaveScreenshot(folder / "absent" / "shot.png"));
    const std::string png = Read("shot.png");
    picture = Texture::Decode(png);
    EXPECT_EQ(Count(kRed), 2500);

    std::string huge = png;
    huge[17] = 1;
    for (const std::string& bytes :
         {std::string{}, std::string{"<html>"}, png.substr(0, 200), huge, std::string{"\xFF\xD8\xFF"}})
        EXPECT_FALSE(Texture::Decode(bytes));

    const std::uint8_t rgba[] = {255, 0, 0, 255};
    EXPECT_EQ(PackColor(Texture::FromPixels(1, 1, rgba).Pixel(0, 0)), kRed);
    EXPECT_THROW(Texture::FromPixels(2, 1, rgba), std::invalid_argument);
}

TEST_F(Drawing, TheGameRunsWithNoRendererAndTexturesOutliveOne)
{
    Show({10, 10, kRed});
    Shoot();
    Display::Open({.mode = DisplayMode::None});
    Display::DrawFrame();
    EXPECT_FALSE(Display::Capture());
    EXPECT_EQ(camera->RenderToTexture(32, 18, 4.f).Width(), 32);

    Display::Open({.mode = DisplayMode::Offscreen});
    Shoot();
    EXPECT_EQ(Count(kRed), 100);
}

TEST_F(Drawing, APictureThatCanBeMadeAgainGivesUpItsPixelsOnceDrawnAndStillAnswersAndDraws)
{
    Bitmap cornered = Cornered(64);
    cornered.At(63, 63) = 0;
    ASSERT_TRUE(cornered.SavePng(folder / "page.png"));
    const auto tree = Build(R"({"components": {"Canvas": {}}, "children": [
        {"name": "Plain", "components": {"RectTransform": {"anchorMin": 0, "anchorMax": 1}, "RawImage": {}}},
        {"name": "Dimmed", "components": {"RectTransform": {"anchorMin": 0, "anchorMax": 1},
            "RawImage": {"dim": "#FF000080"}}}]})");
    const auto capture = [&] {
        Shoot();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                pixels.push_back(PackColor(picture.Pixel(x, y)));
        return pixels;
    };
    const Texture kept = Texture::Decode(Read("page.png"));
    const Texture encoded = Texture::FromEncoded(std::make_shared<const std::string>(Read("page.png")), {});
    ASSERT_TRUE(encoded);
    EXPECT_FALSE(Texture::FromEncoded(std::make_shared<const std::string>("<html>"), {}));
    // Plain, then dimmed: the dimmed copy is made again from its source too.
    for (const char* const name : {"Plain", "Dimmed"}) {
        const Ref<RawImage> room = tree->GetTransform().Find(name)->GetComponent<RawImage>();
        for (const char* const other : {"Plain", "Dimmed"})
            tree->GetTransform().Find(other)->GetObject().SetActive(std::string_view{other} == name);
        room->SetTexture(kept);
        const std::vector<std::uint32_t> expected = capture();
        room->SetTexture(encoded);
        EXPECT_TRUE(capture() == expected);
        DrawList list;
        Compositor::Compose(list);
        ASSERT_FALSE(list.Batches().empty());
        const Texture drawn = list.Batches().back().texture;
        EXPECT_EQ(drawn == encoded, std::string_view{name} == "Plain");
        EXPECT_TRUE(drawn.Data()->bitmap.Empty());
        // For the next renderer, which has none of the uploads.
        Display::Open({.mode = DisplayMode::Offscreen});
        EXPECT_TRUE(capture() == expected);
    }
    EXPECT_TRUE(encoded.Data()->IsOpaque(0, 0, 32, 32));
    EXPECT_FALSE(encoded.Data()->IsOpaque(32, 32, 64, 64));
    EXPECT_EQ(PackColor(encoded.Pixel(1, 1)), kRed);
    EXPECT_EQ(encoded.Pixel(63, 63).a, 0.f);
}

// A room's cover, once cleared, is let go until a show puts it on the screen again; read ahead, it is decoded on
// another thread and uploaded before any frame draws it, so that the show's first frame does not decode it.
TEST_F(Drawing, APictureLetGoHoldsNothingAndReadAheadIsUploadedBeforeItIsDrawnAgain)
{
    ASSERT_TRUE(Cornered(64).SavePng(folder / "page.png"));
    const Texture cover = Texture::FromEncoded(std::make_shared<const std::string>(Read("page.png")), {});
    const Ref<SpriteRenderer> shown = Show({8, 8, kWhite});
    shown->sprite = Sprite::FromTexture(cover);
    Shoot();
    const int red = Count(kRed);
    ASSERT_GT(red, 0);
    const TextureData& data = *cover.Data();
    ASSERT_NE(data.uploaded, nullptr);

    shown->GetObject().SetActive(false);
    cover.LetUploadGo();
    EXPECT_EQ(data.uploaded, nullptr);
    EXPECT_TRUE(data.bitmap.Empty());
    Shoot();
    EXPECT_EQ(data.uploaded, nullptr) << "a picture that nothing draws stays let go";

    cover.ReadAhead();
    EXPECT_TRUE(data.decoding.valid()) << "the pixels are decoded on another thread";
    for (int frame = 0; frame < 100 && !data.uploaded; ++frame)
        Shoot();
    EXPECT_NE(data.uploaded, nullptr);
    EXPECT_TRUE(data.bitmap.Empty());
    shown->GetObject().SetActive(true);
    Shoot();
    EXPECT_EQ(Count(kRed), red);

    // A picture that cannot have its pixels again keeps them when it is let go, and is drawn from them next time.
    const Texture kept = Texture::FromBitmap(Cornered(64));
    shown->sprite = Sprite::FromTexture(kept);
    Shoot();
    kept.LetUploadGo();
    EXPECT_FALSE(kept.Data()->bitmap.Empty());
    Shoot();
    EXPECT_EQ(Count(kRed), red);
    Texture{}.LetUploadGo();
    Texture{}.ReadAhead();
}

// A scene that moves asks what is opaque of new areas each frame; once a picture has given its pixels up, the answers
// come from what it learnt as it was uploaded, with no decoding again, and they are the exact ones.
TEST_F(Drawing, APictureThatGaveItsPixelsUpTellsWhatIsOpaqueWithoutMakingThemAgain)
{
    // 130 wide, so that rows take three words of the summary and areas cross from one word into the next.
    Bitmap pixels{130, 64, kRed};
    pixels.At(10, 40) = 0;
    pixels.At(100, 40) = 0x80FF0000;
    pixels.At(129, 63) = 0xFEFF0000;
    int remade = 0;
    const Texture texture = Texture::FromBitmap(pixels, [&] {
        ++remade;
        return pixels;
    });
    const auto tree = Build(R"({"components": {"Canvas": {}}, "children": [
        {"name": "Room", "components": {"RectTransform": {"anchorMin": 0, "anchorMax": 1}, "RawImage": {}}}]})");
    tree->GetTransform().Find("Room")->GetComponent<RawImage>()->SetTexture(texture);
    Shoot();
    ASSERT_TRUE(texture.Data()->bitmap.Empty());

    TextureData& data = *texture.Data();
    const struct {
        int left, top, right, bottom;
        bool isOpaque;
    } areas[] = {
        {0, 0, 130, 40, true},
        {0, 41, 129, 64, true},
        {0, 0, 130, 64, false},
        {0, 41, 130, 64, false},
        {11, 0, 100, 64, true},
        {11, 0, 101, 64, false},
        {0, 40, 10, 41, true},
        {101, 40, 130, 41, true},
        {9, 40, 11, 41, false},
        {100, 35, 101, 45, false},
        {20, 40, 100, 41, true}, // between the two clear pixels of
                                 // a row, as a sprite between
                                 // others of an atlas
        {63, 40, 65, 41, true},
        {64, 40, 128, 64, false},
        {128, 63, 129, 64, true},
        {10, 10, 10, 20, false},
        {0, 0, 131, 10, false},
        {-1, 0, 10, 10, false},
        {0, 60, 10, 65, false},
    };
    for (const auto& area : areas)
        EXPECT_EQ(data.IsOpaque(area.left, area.top, area.right, area.bottom), area.isOpaque)
            << area.left << ", " << area.top << ", " << area.right << ", " << area.bottom;
    const struct {
        int left, right, first, step, run;
    } runs[] = {
        {0, 130, 0, 1, 40},  {0, 130, 63, -1, 0},   {0, 129, 63, -1, 23}, {11, 100, 0, 1, 64},
        {0, 130, 41, 1, 22}, {20, 100, 40, -1, 41}, {0, 131, 0, 1, 0},    {5, 5, 0, 1, 0},
    };
    for (const auto& rows : runs)
        EXPECT_EQ(data.OpaqueRun(rows.left, rows.right, rows.first, rows.step), rows.run)
            << rows.left << ", " << rows.right << " from " << rows.first << " by " << rows.step;
    EXPECT_EQ(remade, 0);
    EXPECT_TRUE(data.bitmap.Empty());
}

// Filtering mixes clear pixels into their neighbours, so those beside a visible one carry its colour, still clear.
TEST(BitmapTest, ClearPixelsTakeTheColourOfAVisibleNeighbour)
{
    constexpr std::uint32_t kOpaque = 0xFFE8456B;
    Bitmap bitmap{5, 4};
    bitmap.At(2, 1) = kOpaque;
    bitmap.BleedColors();
    EXPECT_EQ(bitmap.At(2, 1), kOpaque);
    for (const auto [x, y] : {std::pair{1, 1}, {3, 1}, {2, 0}, {2, 2}})
        EXPECT_EQ(bitmap.At(x, y), kOpaque & 0xFFFFFF) << x << ", " << y;
    for (const std::uint32_t pixel : bitmap.pixels)
        if (pixel != kOpaque)
            EXPECT_EQ(pixel >> 24, 0u);
}

TEST(DisplayTest, NoDesktopIsAnErrorAndNotAnUnseenWindow)
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        unsetenv(variable);
    EXPECT_THROW(Display::Open({}), DisplayError);
    EXPECT_EQ(Display::Mode(), DisplayMode::None);
}

} // namespace

TEST_F(Drawing, APngReadsBackWithItsOwnStraightColoursAndAlpha)
{
    // Every alpha, and colours whose channels differ, so that a swapped channel or premultiplied alpha shows.
    Bitmap written{256, 3};
    for (int x = 0; x < written.width; ++x) {
        const auto value = static_cast<std::uint32_t>(x);
        written.At(x, 0) = value << 24 | 0xFF4010u;
        written.At(x, 1) = 0xFF000000u | value << 16 | (255 - value) << 8 | value / 2;
        written.At(x, 2) = value << 24 | (value / 3) << 16 | 0x80u << 8 | (255 - value);
    }
    ASSERT_TRUE(written.SavePng(folder / "written.png"));
    const std::string png = Read("written.png");
    const Bitmap read = Bitmap::Decode(png);
    ASSERT_EQ(read.width, written.width);
    ASSERT_EQ(read.height, written.height);
    EXPECT_EQ(read.pixels, written.pixels);
    // Cut short inside its pixels, it is not a picture.
    EXPECT_TRUE(Bitmap::Decode(png.substr(0, png.size() / 2)).Empty());
}
