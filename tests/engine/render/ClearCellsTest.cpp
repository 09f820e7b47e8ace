#include "engine/render/ClearCells.h"

#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kSide = 256;

// A clear picture with an opaque disc, and a faint pixel far from it at the corner of a cell.
Bitmap Blob(Vector2 center, float radius)
{
    Bitmap bitmap{kSide, kSide, 0x00FFFFFFu};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (Vector2{x + 0.5f - center.x, y + 0.5f - center.y}.Length() < radius)
                bitmap.At(x, y) = 0xFF8040C0u;
    bitmap.At(208, 47) = 0x01FFFFFFu;
    return bitmap;
}

// The whole picture over a rectangle, as the draw list gives a sprite: corners round from the top left.
std::array<Vertex, 4> Quad(Vector2 origin, Vector2 across, Vector2 down, Color color = {})
{
    return {{{origin, {0.f, 0.f}, color},
             {origin + across, {1.f, 0.f}, color},
             {origin + across + down, {1.f, 1.f}, color},
             {origin + down, {0.f, 1.f}, color}}};
}

float Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

// With a margin that is positive, only well inside; with one that is negative, on the edges too.
bool Inside(Vector2 point, const Vertex& a, const Vertex& b, const Vertex& c, float margin)
{
    const float d1 = Cross(b.position - a.position, point - a.position);
    const float d2 = Cross(c.position - b.position, point - b.position);
    const float d3 = Cross(a.position - c.position, point - c.position);
    return (d1 > margin && d2 > margin && d3 > margin) || (d1 < -margin && d2 < -margin && d3 < -margin);
}

// Whether a filtered read at this point of the picture, in texels, takes in a texel that is not wholly clear.
bool Shows(const Bitmap& bitmap, Vector2 texel)
{
    const int x = static_cast<int>(std::floor(texel.x - 0.5f));
    const int y = static_cast<int>(std::floor(texel.y - 0.5f));
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const int cx = std::clamp(x + dx, 0, bitmap.width - 1);
            const int cy = std::clamp(y + dy, 0, bitmap.height - 1);
            if (bitmap.At(cx, cy) >> 24 != 0)
                return true;
        }
    return false;
}

struct TrimCase {
    const char* name;
    Vector2 origin;
    Vector2 across;
    Vector2 down;
};

class ClearCellsTrim : public testing::TestWithParam<TrimCase> {};

// Every pixel through which any of the picture shows is drawn once, no other pixel is drawn twice, and much of the
// clear is left out; the shape keeps the quad's colour and reads the picture where the quad did.
TEST_P(ClearCellsTrim, DrawsEveryPixelThatShowsOnceAndLeavesMuchOfTheClearOut)
{
    const Bitmap bitmap = Blob({90.f, 150.f}, 40.f);
    const ClearCells cells{bitmap};
    ASSERT_TRUE(cells.HasClear());
    const TrimCase& row = GetParam();
    const std::array quad = Quad(row.origin, row.across, row.down, {1.f, 0.5f, 0.25f, 0.75f});
    std::vector<Vertex> shape;
    std::vector<int> triangles;
    ASSERT_TRUE(cells.Trim(quad, shape, triangles));
    ASSERT_FALSE(triangles.empty());

    const float quadArea = std::abs(Cross(row.across, row.down));
    float shapeArea = 0.f;
    for (std::size_t i = 0; i < triangles.size(); i += 3)
        shapeArea += std::abs(Cross(shape[triangles[i + 1]].position - shape[triangles[i]].position,
                                    shape[triangles[i + 2]].position - shape[triangles[i]].position)) /
                     2.f;
    EXPECT_LT(shapeArea, 0.6f * quadArea);

    for (const Vertex& corner : shape) {
        EXPECT_EQ(corner.color, quad[0].color);
        const Vector2 local = corner.position - row.origin;
        const float s = Cross(local, row.down) / Cross(row.across, row.down);
        const float t = Cross(row.across, local) / Cross(row.across, row.down);
        EXPECT_NEAR(corner.uv.x, s, 1e-4f);
        EXPECT_NEAR(corner.uv.y, t, 1e-4f);
    }

    int shown = 0;
    for (float y = -400.5f; y < 800.f; y += 1.f)
        for (float x = -400.5f; x < 800.f; x += 1.f) {
            const Vector2 point{x, y};
            const Vector2 local = point - row.origin;
            const float s = Cross(local, row.down) / Cross(row.across, row.down);
            const float t = Cross(row.across, local) / Cross(row.across, row.down);
            if (s <= 0.f || s >= 1.f || t <= 0.f || t >= 1.f)
                continue;
            int within = 0;
            int touches = 0;
            for (std::size_t i = 0; i < triangles.size(); i += 3) {
                const Vertex& a = shape[triangles[i]];
                within += Inside(point, a, shape[triangles[i + 1]], shape[triangles[i + 2]], 1e-3f) ? 1 : 0;
                touches += Inside(point, a, shape[triangles[i + 1]], shape[triangles[i + 2]], -1e-3f) ? 1 : 0;
            }
            ASSERT_LE(within, 1) << "at " << x << ", " << y;
            if (Shows(bitmap, {s * kSide, t * kSide})) {
                ++shown;
                ASSERT_GE(touches, 1) << "at " << x << ", " << y;
            }
        }
    EXPECT_GT(shown, 1000);
}

INSTANTIATE_TEST_SUITE_P(Quads, ClearCellsTrim,
                         testing::Values(TrimCase{"AtItsSize", {10.25f, 20.25f}, {256.f, 0.f}, {0.f, 256.f}},
                                         TrimCase{"Enlarged", {-30.25f, 5.25f}, {384.f, 0.f}, {0.f, 384.f}},
                                         TrimCase{"Mirrored", {300.25f, 300.25f}, {-200.f, 0.f}, {0.f, -300.f}},
                                         TrimCase{"Turned",
                                                  {200.25f, 0.25f},
                                                  {300.f * 0.866f, 300.f * 0.5f},
                                                  {300.f * -0.5f, 300.f * 0.866f}}),
                         [](const testing::TestParamInfo<TrimCase>& info) { return info.param.name; });

// The edges of an upright quad that its picture reaches stay where they were to the bit, so that the pieces of a
// nine-slice still meet without a seam.
TEST(ClearCellsTest, AnUprightQuadKeepsItsEdgesWhereThePictureReachesThem)
{
    const Bitmap bitmap = Blob({0.f, 128.f}, 60.f);
    const ClearCells cells{bitmap};
    const std::array quad = Quad({0.1f, 0.3f}, {333.3f, 0.f}, {0.f, 177.7f});
    std::vector<Vertex> shape;
    std::vector<int> triangles;
    ASSERT_TRUE(cells.Trim(quad, shape, triangles));
    float left = 1e9f;
    for (const Vertex& corner : shape)
        left = std::min(left, corner.position.x);
    EXPECT_EQ(left, quad[0].position.x);
    EXPECT_TRUE(std::ranges::any_of(shape, [](const Vertex& v) { return v.uv.x == 0.f; }));
}

// What cannot be trimmed is left to be drawn whole, and a quad over nothing but clear is not drawn at all.
TEST(ClearCellsTest, QuadsThatCannotBeTrimmedAreDrawnWholeAndOnesOverClearNotAtAll)
{
    const ClearCells opaque{Bitmap{kSide, kSide, 0xFF000000u}};
    EXPECT_FALSE(opaque.HasClear());
    const Bitmap bitmap = Blob({90.f, 150.f}, 40.f);
    const ClearCells cells{bitmap};
    std::vector<Vertex> shape;
    std::vector<int> triangles;

    EXPECT_FALSE(opaque.Trim(Quad({}, {256.f, 0.f}, {0.f, 256.f}), shape, triangles));
    EXPECT_FALSE(cells.Trim(Quad({}, {32.f, 0.f}, {0.f, 32.f}), shape, triangles)) << "too small to be worth it";
    std::array graded = Quad({}, {256.f, 0.f}, {0.f, 256.f});
    graded[2].color = Color::Clear();
    EXPECT_FALSE(cells.Trim(graded, shape, triangles)) << "a colour that is not linear across the quad";
    std::array skewed = Quad({}, {256.f, 0.f}, {0.f, 256.f});
    skewed[2].position.x += 40.f;
    EXPECT_FALSE(cells.Trim(skewed, shape, triangles)) << "not a parallelogram";
    EXPECT_TRUE(shape.empty());

    std::array clearCorner = Quad({}, {128.f, 0.f}, {0.f, 128.f});
    for (Vertex& corner : clearCorner)
        corner.uv = {0.75f + corner.uv.x * 0.25f, 0.75f + corner.uv.y * 0.25f};
    EXPECT_TRUE(cells.Trim(clearCorner, shape, triangles));
    EXPECT_TRUE(triangles.empty());
}

} // namespace
