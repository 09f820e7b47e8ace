#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>
#include <vector>

class GameObject;
class Transform;

namespace KXBuildUp {

// How finely a room is drawn, which fixes the size of its world.
enum class EpisodeDataType { Normal = 0, FHD = 1, HD = 2 };

// The edge of an object that its selection animation scales from.
enum class Pivot { CENTER = 0, LEFT = 1, RIGHT = 2, TOP = 3, BOTTOM = 4 };

// One row of an episode's object sheet.
struct EpisodeObjectData {
    int episode = 0;
    int index = 0;
    // In soft coins; only event rooms charge it, story rooms follow GetProbPrice.
    int price = 0;
    // 1-based into the build-button icons.
    int icontype = 0;
    // 0 none, 1 bouncy, 2 light.
    int effecttype = 0;
    std::string effectsize;
    std::string bundleprobindex;
    std::string precedebuildindex;
    int sortingorder = 0;
    int buildorder = 0;
    Pivot pivot = Pivot::CENTER;
    std::string ko;
    std::string en;
    std::string ja;
    std::string de;
    // Built before this one is offered.
    std::vector<int> listPrecedBuildIndex;
    // Take this one's variant when it is built.
    std::vector<int> listBundleProbIndex;

    int Episode() const { return episode; }
    void Episode(int value) { episode = value; }
    int Index() const { return index; }
    void Index(int value) { index = value; }
    int Price() const { return price; }
    void Price(int value) { price = value; }
    int Icontype() const { return icontype; }
    void Icontype(int value) { icontype = value; }
    int Effecttype() const { return effecttype; }
    void Effecttype(int value) { effecttype = value; }
    const std::string& Effectsize() const { return effectsize; }
    void Effectsize(std::string value) { effectsize = std::move(value); }
    const std::string& Bundleprobindex() const { return bundleprobindex; }
    void Bundleprobindex(std::string value) { bundleprobindex = std::move(value); }
    const std::string& Precedebuildindex() const { return precedebuildindex; }
    void Precedebuildindex(std::string value) { precedebuildindex = std::move(value); }
    int Sortingorder() const { return sortingorder; }
    void Sortingorder(int value) { sortingorder = value; }
    int Buildorder() const { return buildorder; }
    void Buildorder(int value) { buildorder = value; }
    Pivot PIVOT() const { return pivot; }
    void PIVOT(Pivot value) { pivot = value; }
    const std::string& Ko() const { return ko; }
    void Ko(std::string value) { ko = std::move(value); }
    const std::string& En() const { return en; }
    void En(std::string value) { en = std::move(value); }
    const std::string& Ja() const { return ja; }
    void Ja(std::string value) { ja = std::move(value); }
    const std::string& De() const { return de; }
    void De(std::string value) { de = std::move(value); }
};

// The sheet of a room's object rows. The authoring step fills an EpisodePrefab from it (ClearData, then AddData for
// each row); the game reads its rooms from their bundles and never runs that step.
struct EpisodeObject {
    std::string SheetName;
    std::string WorksheetName;
    std::vector<EpisodeObjectData> dataArray;
};

// One decoration object of a room: its picture in the room, its build button's place, and its pictures.
struct EpisodePrefabData {
    int index = 0;
    // The object's picture in the room; it has a sprite renderer.
    Ref<GameObject> target;
    // Where its build button goes, in the room's world.
    Vector2 buttonPosition;
    // Shown while it is not built.
    Sprite baseImage;
    // Variant n at n - 1.
    std::array<Sprite, 3> images;
    std::array<Sprite, 3> icons;
    EpisodeObjectData table;

    // The target shows the worn picture.
    void SetBaseImage() const;
    // The target shows variant 1 to 3; other values, or a variant without a picture, change nothing.
    void ChangeImage(int toIndex) const;
    // The name in the device's language where the row has one (German, Japanese or Korean), else the English one.
    const std::string& GetName() const;
};

// Moves the target's offset into the holder above it, shifted to the edge that the row's pivot names, so that
// scaling the holder keeps the object in place and grows it from that edge. The holder's scale becomes 1. Done again,
// it gives the same places: the shift is undone first.
void ApplySelectionPivot(const EpisodePrefabData& data, Transform& target);

// The content of one room, at the root of the room's object tree.
class EpisodePrefab final : public Component {
public:
    static void Describe(Fields<EpisodePrefab>& f);

    // The soft-coin price of object `index`, as the shop of episode `episode` charges it.
    static int GetProbPrice(int episode, int index);

    // The first object with that index, or none.
    const EpisodePrefabData* GetData(int objectIndex) const;
    EpisodePrefabData* GetData(int objectIndex);
    const EpisodePrefabData* GetDataByListIndex(int i) const;
    int GetDataCount() const { return static_cast<int>(listDatas.size()); }
    // Ascending by build order; equal orders keep the authoring order. Worked out once.
    const std::vector<const EpisodePrefabData*>& GetSortedDataByBuildOrder() const;

    // Fits the main camera to the room so that the room covers the screen, for the screen's shape.
    void SetMainCameraSize() const;
    // Fits the room again when the window changes shape, unless the camera has been moved on since.
    void OnFrame() override;
    // Half the room's width in units; 0 for an unknown type.
    int GetHalfWidthByDataType() const;
    // How far the camera may pan; 0 for an unknown type.
    int GetHeightByDataType() const;

    void ClearData();
    void AddData(EpisodePrefabData data);

    std::vector<EpisodePrefabData> listDatas;
    // Drawn over the room until the clean-up is built; may be empty.
    Sprite removeImage;
    Sprite bluePrintImage;
    EpisodeDataType dataType = EpisodeDataType::Normal;

    static constexpr std::array<int, 15> priceBase{500,  700,  800,  900,  950,  1000, 1050, 1100,
                                                   1150, 1180, 1200, 1220, 1240, 1260, 1280};

private:
    mutable std::vector<const EpisodePrefabData*> sortedListDatasByBuildOrder;
    mutable bool sorted = false;
    // The screen and camera size of the last fit; a camera set to another size since belongs to someone else.
    mutable Vector2 fittedScreen{};
    mutable float fittedCameraSize = 0.f;
};

} // namespace KXBuildUp
