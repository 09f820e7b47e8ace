/*
 * Holds a room's decoration objects and works out their prices, pictures, build order and the
 * camera size that shows them. The rows lie in listDatas, and lookups return pointers into that
 * vector, so adding or clearing rows ends the use of pointers handed out before. The build-order
 * list is a cache of such pointers, rebuilt on the next request after AddData or ClearData.
 * SetMainCameraSize records the screen and size it fitted, and OnFrame refits by comparing against
 * that record.
 */
#include "meta/build/EpisodePrefab.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/Device.h"

#include <algorithm>
#include <cmath>

namespace KXBuildUp {

REGISTER_COMPONENT(EpisodePrefab);

namespace {

// Compared with `>`, so 10000 itself still takes the story formula and event prices begin at
// 10001.
constexpr int kEventEpisodeStartingNo = 10000;

void ShowOnTarget(const Ref<GameObject>& target, const Sprite& sprite)
{
    if (!target)
        return;
    if (const Ref<SpriteRenderer> renderer = target->GetComponent<SpriteRenderer>())
        renderer->SetSprite(sprite);
}

// The step by which prices climb inside one story episode.
int PriceStep(int episode)
{
    if (episode <= 2)
        return 5;
    if (episode <= 10)
        return 10;
    if (episode <= 14)
        return 15;
    return 20;
}

} // namespace

void EpisodePrefabData::SetBaseImage() const
{
    ShowOnTarget(target, baseImage);
}

// Variant 0 does not bring the worn picture back; that takes SetBaseImage.
void EpisodePrefabData::ChangeImage(int toIndex) const
{
    if (toIndex < 1 || toIndex > static_cast<int>(images.size()))
        return;
    const Sprite& picture = images[static_cast<std::size_t>(toIndex - 1)];
    if (picture)
        ShowOnTarget(target, picture);
}

const std::string& EpisodePrefabData::GetName() const
{
    const std::string* name = &table.en;
    switch (Device::Language()) {
    case SystemLanguage::German: name = &table.de; break;
    case SystemLanguage::Japanese: name = &table.ja; break;
    case SystemLanguage::Korean: name = &table.ko; break;
    default: break;
    }
    // The result refers into the row itself, so it lasts only as long as the row does.
    return name->empty() ? table.en : *name;
}

void ApplySelectionPivot(const EpisodePrefabData& data, Transform& target)
{
    const Ref<Transform> holder = target.Parent();
    if (!holder)
        return;
    // The target's offset goes into the holder first, so that a repeated selection starts from the same place.
    Vector3 parentPosition = holder->LocalPosition() + target.LocalPosition();
    Vector3 targetPosition{};
    if (const Ref<SpriteRenderer> renderer = target.GetObject().GetComponent<SpriteRenderer>();
        renderer && renderer->GetSprite()) {
        // With the holder at x 10, the target at 0, a sprite 4 wide and LEFT, the offset is -2:
        // the holder goes to 8 and the target to 2. Their sum is still 10, which is what the next
        // call starts from.
        const Rect bounds = renderer->GetSprite().Bounds();
        const Vector2 centre{bounds.width / 2.f, bounds.height / 2.f};
        Vector2 offset{};
        switch (data.table.pivot) {
        case Pivot::LEFT: offset = {-centre.x, 0.f}; break;
        case Pivot::RIGHT: offset = {centre.x, 0.f}; break;
        case Pivot::TOP: offset = {0.f, centre.y}; break;
        case Pivot::BOTTOM: offset = {0.f, -centre.y}; break;
        case Pivot::CENTER: break;
        }
        parentPosition += Vector3{offset.x, offset.y, 0.f};
        targetPosition -= Vector3{offset.x, offset.y, 0.f};
    }
    holder->SetLocalPosition(parentPosition);
    target.SetLocalPosition(targetPosition);
    holder->SetLocalScale(Vector3::One());
}

void EpisodePrefab::Describe(Fields<EpisodePrefab>& /*f*/) {}

// For an event room, 0 also stands for no room in the scene, no such object, or a room of another
// episode.
int EpisodePrefab::GetProbPrice(int episode, int index)
{
    if (episode > kEventEpisodeStartingNo) {
        // The room on screen carries the rows of its own episode.
        const Ref<EpisodePrefab> room = FindInScene<EpisodePrefab>();
        if (!room)
            return 0;
        const EpisodePrefabData* const data = room->GetData(index);
        return data && data->table.episode == episode ? data->table.price : 0;
    }
    if (episode == 1 && index == 0)
        return 0;
    const int step = PriceStep(episode);
    // Even indexes climb by one step each, while odd ones are set back three steps. In episode 2
    // (step 5, base 700), index 1 gives 5 - 15 + 700 = 690 and index 2 gives 710.
    int raw = index * step;
    if (index % 2 != 0)
        raw -= 3 * step;
    // Episodes past the end of the table keep the last base, so episode 20 starts from 1280.
    raw += priceBase[static_cast<std::size_t>(std::clamp(episode - 1, 0, static_cast<int>(priceBase.size()) - 1))];
    return static_cast<int>(std::lround(raw / 10.0)) * 10;
}

const EpisodePrefabData* EpisodePrefab::GetData(int objectIndex) const
{
    const auto found =
        std::ranges::find_if(listDatas, [&](const EpisodePrefabData& data) { return data.index == objectIndex; });
    return found != listDatas.end() ? &*found : nullptr;
}

EpisodePrefabData* EpisodePrefab::GetData(int objectIndex)
{
    // as_const picks the const overload; without it this would call itself for ever. Casting const
    // away is sound because this object is not const here.
    return const_cast<EpisodePrefabData*>(std::as_const(*this).GetData(objectIndex));
}

// Takes a position in listDatas, not the object's own index that GetData looks for.
const EpisodePrefabData* EpisodePrefab::GetDataByListIndex(int i) const
{
    if (i < 0 || i >= GetDataCount())
        return nullptr;
    return &listDatas[static_cast<std::size_t>(i)];
}

const std::vector<const EpisodePrefabData*>& EpisodePrefab::GetSortedDataByBuildOrder() const
{
    if (!sorted) {
        sortedListDatasByBuildOrder.clear();
        for (const EpisodePrefabData& data : listDatas)
            sortedListDatasByBuildOrder.push_back(&data);
        std::ranges::stable_sort(sortedListDatasByBuildOrder, {},
                                 [](const EpisodePrefabData* data) { return data->table.buildorder; });
        sorted = true;
    }
    return sortedListDatasByBuildOrder;
}

void EpisodePrefab::SetMainCameraSize() const
{
    Camera* const camera = Camera::Main();
    if (!camera || Screen::Width() <= 0)
        return;
    // The room covers the screen at any shape: its whole width on a wide screen, its whole height on a narrow one,
    // with what falls outside cut off rather than a flat fill around it.
    camera->fitLayout = false;
    // For a Normal room at 1920x1080 this is min(1024 * 1080 / 1920, 768) = 576, so the width
    // decides; at 1080x1920 the first value is about 1820 and the height's 768 wins.
    camera->SetOrthographicSize(std::min(static_cast<float>(GetHalfWidthByDataType()) *
                                             static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width()),
                                         static_cast<float>(GetHeightByDataType())));
    fittedScreen = Screen::Size();
    // Read back from the camera, so that the exact float comparison in OnFrame holds until
    // something else sets the size.
    fittedCameraSize = camera->OrthographicSize();
}

void EpisodePrefab::OnFrame()
{
    const Camera* const camera = Camera::Main();
    // The recorded size is 0 before the first fit, so nothing happens here until SetMainCameraSize
    // has run once.
    if (camera && fittedCameraSize > 0.f && Screen::Size() != fittedScreen &&
        camera->OrthographicSize() == fittedCameraSize)
        SetMainCameraSize();
}

int EpisodePrefab::GetHalfWidthByDataType() const
{
    switch (dataType) {
    case EpisodeDataType::Normal: return 1024;
    case EpisodeDataType::FHD: return 960;
    case EpisodeDataType::HD: return 512;
    }
    return 0;
}

int EpisodePrefab::GetHeightByDataType() const
{
    switch (dataType) {
    case EpisodeDataType::Normal: return 768;
    case EpisodeDataType::FHD: return 720;
    case EpisodeDataType::HD: return 256;
    }
    return 0;
}

void EpisodePrefab::ClearData()
{
    listDatas.clear();
    sorted = false;
}

void EpisodePrefab::AddData(EpisodePrefabData data)
{
    listDatas.push_back(std::move(data));
    // Growing the vector may move its rows, which would leave the cached pointers dangling, so the
    // order is worked out anew.
    sorted = false;
}

} // namespace KXBuildUp
