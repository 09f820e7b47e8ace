#include "meta/build/EpisodeBundle.h"

#include "engine/core/RealTime.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "meta/build/EpisodePrefab.h"
#include "shell/bundles/AssetBundle.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace KXBuildUp {

namespace {

using Json = nlohmann::json;

// A broken bundle: the message says what is wrong with it.
class BundleError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture's name is a plain file stem: it cannot reach outside the picture folder.
bool IsPlainImageName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

// Whether a PNG file's header gives it more pixels than a full window of 1280 by 720 has.
bool IsLarge(std::string_view png)
{
    constexpr std::size_t kWidthAt = 16;
    constexpr std::size_t kHeightAt = 20;
    constexpr std::uint64_t kLargestSmall = 1280 * 720;
    if (png.size() < kHeightAt + 4)
        return false;
    const auto number = [png](std::size_t at) {
        std::uint64_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<std::uint8_t>(png[i]);
        return value;
    };
    return number(kWidthAt) * number(kHeightAt) > kLargestSmall;
}

// The pictures of one bundle's room, decoded by threads of their own ahead of the room's making. Those that the room
// shows come first and are kept; the others are only checked, and keep their bytes.
struct Prefetch {
    const AssetBundle* bundle = nullptr;
    std::string bundleName;
    std::vector<std::string> names;
    // Shared with the bundle, which they keep.
    std::vector<std::shared_ptr<const std::string>> bytes;
    std::vector<bool> isKept;
    std::vector<Bitmap> decoded;
    // The sides of a picture that decoded, kept or not; 0 for one that did not.
    std::vector<std::pair<int, int>> sides;
    std::vector<std::atomic<bool>> isDecoded;
    // Each decoded picture becomes a texture on the game's thread. Those that the room always shows are sent to the
    // graphics card over the next frames, so that the frame in which the room is first seen does not send them.
    std::vector<Texture> made;
    std::vector<bool> isAlwaysShown;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> finished{0};
    // A picture holds all its pixels while it decodes, and two of the room's largest side by side would hold as
    // much as all its other pictures: those decode one at a time.
    std::mutex largeDecode;
    std::vector<std::jthread> workers;

    void Decode()
    {
        for (std::size_t index = next++; index < bytes.size(); index = next++) {
            std::unique_lock<std::mutex> large{largeDecode, std::defer_lock};
            if (IsLarge(*bytes[index]))
                large.lock();
            Bitmap bitmap = Bitmap::Decode(*bytes[index]);
            sides[index] = {bitmap.width, bitmap.height};
            if (isKept[index] && !bitmap.Empty()) {
                bitmap.BleedColors();
                decoded[index] = std::move(bitmap);
            }
            isDecoded[index] = true;
            ++finished;
        }
    }

    // On the game's thread.
    void MakeDecoded()
    {
        for (std::size_t index = 0; index < made.size(); ++index) {
            if (made[index] || !isDecoded[index] || sides[index].first == 0)
                continue;
            if (!isKept[index]) {
                made[index] =
                    Texture::FromEncodedLater(std::move(bytes[index]), sides[index].first, sides[index].second);
                continue;
            }
            made[index] = Texture::FromEncoded(std::move(bytes[index]), std::move(decoded[index]));
            if (isAlwaysShown[index])
                Painter::Expect(made[index]);
        }
    }
};

std::unique_ptr<Prefetch> prefetched;
std::uint64_t prefetchSerial = 0;

// The bytes of one of the bundle's files, shared with the bundle rather than copied: a room's pictures keep their
// bytes as long as they live. Empty when the bundle has no such file.
std::shared_ptr<const std::string> SharedEntry(const std::shared_ptr<const AssetBundle>& bundle, std::string_view entry)
{
    const auto found = bundle->Entries().find(entry);
    if (found == bundle->Entries().end())
        return nullptr;
    return {bundle, &found->second};
}

// What ReadRoom will ask for; a layout that it would refuse gives what could be found, and ReadRoom says why.
std::vector<std::string> PictureNames(const Json& room)
{
    std::vector<std::string> names;
    const auto add = [&names](const Json& name) {
        if (name.is_string() && std::ranges::count(names, name.get<std::string>()) == 0)
            names.push_back(name.get<std::string>());
    };
    const auto each = [&add](const Json& object, const char* key) {
        if (object.contains(key) && object.at(key).is_array())
            for (const Json& name : object.at(key))
                add(name);
    };
    for (const char* const key : {"removeImage", "bluePrintImage"})
        if (room.contains(key))
            add(room.at(key));
    if (room.contains("pictures") && room.at("pictures").is_array())
        for (const Json& picture : room.at("pictures"))
            if (picture.is_object() && picture.contains("image"))
                add(picture.at("image"));
    if (room.contains("objects") && room.at("objects").is_array())
        for (const Json& object : room.at("objects"))
            if (object.is_object()) {
                if (object.contains("before"))
                    add(object.at("before"));
                each(object, "images");
                each(object, "icons");
            }
    return names;
}

// The pictures that the room shows when its objects are built as `builtVariant` says: its own pictures and blueprint,
// the cover while the clean-up (object 0) is not built, and each object's built variant, or its worn picture while it
// has none.
std::set<std::string> ShownNames(const Json& room, const BuiltVariant& builtVariant)
{
    std::set<std::string> names;
    const auto add = [&names](const Json& object, const char* key) {
        if (object.contains(key) && object.at(key).is_string())
            names.insert(object.at(key).get<std::string>());
    };
    add(room, "bluePrintImage");
    if (room.contains("pictures") && room.at("pictures").is_array())
        for (const Json& picture : room.at("pictures"))
            if (picture.is_object())
                add(picture, "image");
    if (builtVariant(0) == 0)
        add(room, "removeImage");
    if (room.contains("objects") && room.at("objects").is_array())
        for (const Json& object : room.at("objects")) {
            if (!object.is_object() || !object.contains("index") || !object.at("index").is_number_integer())
                continue;
            constexpr int kVariants = 3;
            const int variant = builtVariant(object.at("index").get<int>());
            const Json images = object.value("images", Json::array());
            const auto at = static_cast<std::size_t>(variant - 1);
            if (variant >= 1 && variant <= kVariants && images.is_array() && at < images.size() &&
                images[at].is_string())
                names.insert(images[at].get<std::string>());
            else
                add(object, "before");
        }
    return names;
}

// The decoded picture of that name when a prefetch of this bundle holds it; it waits for the prefetch to end. Empty
// for one that did not decode.
std::optional<Texture> TakePrefetched(const AssetBundle& bundle, const std::string& name)
{
    if (!prefetched || prefetched->bundle != &bundle || prefetched->bundleName != bundle.Name())
        return std::nullopt;
    const auto found = std::ranges::find(prefetched->names, name);
    if (found == prefetched->names.end())
        return std::nullopt;
    prefetched->workers.clear();
    prefetched->MakeDecoded();
    return prefetched->made[static_cast<std::size_t>(found - prefetched->names.begin())];
}

// Decodes each picture once, however many objects use it.
class Pictures final {
public:
    explicit Pictures(std::shared_ptr<const AssetBundle> bundle) : bundle(std::move(bundle)) {}

    Sprite Get(const std::string& name)
    {
        if (!IsPlainImageName(name))
            throw BundleError(fmt::format("the picture name \"{}\" is not a plain name", name));
        if (const auto found = decoded.find(name); found != decoded.end())
            return found->second;
        std::shared_ptr<const std::string> bytes =
            SharedEntry(bundle, fmt::format("{}{}.png", kEpisodeImageFolder, name));
        if (!bytes)
            throw BundleError(fmt::format("the picture \"{}\" is missing", name));
        const std::optional<Texture> ahead = TakePrefetched(*bundle, name);
        // The room's pictures are large: each keeps its file's bytes and gives its pixels up once drawn.
        const Texture texture = ahead ? *ahead : Texture::FromEncoded(std::move(bytes), Bitmap{});
        if (!texture)
            throw BundleError(fmt::format("the picture \"{}\" does not decode", name));
        Sprite sprite = Sprite::FromTexture(texture);
        decoded.emplace(name, sprite);
        return sprite;
    }

    // Empty for a missing or empty name.
    Sprite Optional(const Json& room, const char* key)
    {
        if (!room.contains(key) || room.at(key).is_null())
            return {};
        const std::string name = room.at(key).get<std::string>();
        return name.empty() ? Sprite{} : Get(name);
    }

private:
    std::shared_ptr<const AssetBundle> bundle;
    std::map<std::string, Sprite> decoded;
};

Vector2 ReadPoint(const Json& object, const char* key)
{
    if (!object.contains(key))
        return {};
    const Json& point = object.at(key);
    if (!point.is_array() || point.size() != 2)
        throw BundleError(fmt::format("\"{}\" is not a point [x, y]", key));
    return {point.at(0).get<float>(), point.at(1).get<float>()};
}

std::vector<int> ReadIndices(const Json& table, const char* key)
{
    if (!table.contains(key))
        return {};
    return table.at(key).get<std::vector<int>>();
}

Pivot ReadPivot(const Json& table)
{
    static const std::map<std::string, Pivot, std::less<>> pivots{{"CENTER", Pivot::CENTER},
                                                                  {"LEFT", Pivot::LEFT},
                                                                  {"RIGHT", Pivot::RIGHT},
                                                                  {"TOP", Pivot::TOP},
                                                                  {"BOTTOM", Pivot::BOTTOM}};
    const std::string name = table.value("pivot", std::string{"CENTER"});
    const auto found = pivots.find(name);
    if (found == pivots.end())
        throw BundleError(fmt::format("the pivot \"{}\" is unknown", name));
    return found->second;
}

EpisodeObjectData ReadRow(const Json& table, int episodeNo, int index)
{
    EpisodeObjectData row;
    row.episode = episodeNo;
    row.index = index;
    row.price = table.value("price", 0);
    row.icontype = table.value("icontype", 0);
    row.effecttype = table.value("effecttype", 0);
    row.effectsize = table.value("effectsize", std::string{});
    row.sortingorder = table.value("sortingorder", 0);
    row.buildorder = table.value("buildorder", 0);
    row.pivot = ReadPivot(table);
    row.ko = table.value("ko", std::string{});
    row.en = table.value("en", std::string{});
    row.ja = table.value("ja", std::string{});
    row.de = table.value("de", std::string{});
    row.listPrecedBuildIndex = ReadIndices(table, "precede");
    row.listBundleProbIndex = ReadIndices(table, "bundle");
    row.precedebuildindex = fmt::format("{}", fmt::join(row.listPrecedBuildIndex, ","));
    row.bundleprobindex = fmt::format("{}", fmt::join(row.listBundleProbIndex, ","));
    return row;
}

EpisodeDataType ReadDataType(const Json& room)
{
    const std::string name = room.value("dataType", std::string{"Normal"});
    if (name == "Normal")
        return EpisodeDataType::Normal;
    if (name == "FHD")
        return EpisodeDataType::FHD;
    throw BundleError(fmt::format("the data type \"{}\" is not Normal or FHD", name));
}

Ref<GameObject> AddPicture(const Ref<GameObject>& parent, std::string name, Vector2 position, Sprite sprite, int order)
{
    const Ref<GameObject> picture = GameObject::Create(std::move(name), parent->GetTransform());
    picture->GetTransform().SetLocalPosition({position.x, position.y, 0.f});
    const Ref<SpriteRenderer> renderer = picture->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->sortingOrder = order;
    return picture;
}

// Everything that the layout says, read and checked before any object is made.
struct Room {
    EpisodeDataType dataType = EpisodeDataType::Normal;
    Sprite removeImage;
    Sprite bluePrintImage;
    struct Picture {
        Sprite sprite;
        Vector2 position;
        int order = 0;
    };
    std::vector<Picture> pictures;
    std::vector<EpisodePrefabData> objects;
    std::vector<Vector2> positions;
};

Room ReadRoom(const std::shared_ptr<const AssetBundle>& bundle, int episodeNo)
{
    const std::optional<std::string> layout = bundle->Read(kEpisodeLayoutEntry);
    if (!layout)
        throw BundleError(fmt::format("it has no {}", kEpisodeLayoutEntry));
    const Json room = Json::parse(*layout, nullptr, false);
    if (!room.is_object())
        throw BundleError(fmt::format("{} is not a JSON object", kEpisodeLayoutEntry));

    Pictures pictures{bundle};
    Room read;
    read.dataType = ReadDataType(room);
    read.removeImage = pictures.Optional(room, "removeImage");
    read.bluePrintImage = pictures.Optional(room, "bluePrintImage");
    for (const Json& picture : room.value("pictures", Json::array()))
        read.pictures.push_back({pictures.Get(picture.at("image").get<std::string>()), ReadPoint(picture, "position"),
                                 picture.value("sortingOrder", 0)});

    std::set<int> seen;
    for (const Json& object : room.value("objects", Json::array())) {
        EpisodePrefabData data;
        data.index = object.at("index").get<int>();
        if (!seen.insert(data.index).second)
            throw BundleError(fmt::format("the object {} appears twice", data.index));
        data.baseImage = pictures.Get(object.at("before").get<std::string>());
        const auto variants = [&](const char* key, std::array<Sprite, 3>& into) {
            if (!object.contains(key))
                return;
            const auto names = object.at(key).get<std::vector<std::string>>();
            if (names.size() != into.size())
                throw BundleError(fmt::format("the object {} needs three {}", data.index, key));
            for (std::size_t i = 0; i < names.size(); ++i)
                into[i] = pictures.Get(names[i]);
        };
        variants("images", data.images);
        variants("icons", data.icons);
        data.buttonPosition = ReadPoint(object, "buttonPosition");
        data.table = ReadRow(object.value("table", Json::object()), episodeNo, data.index);
        read.positions.push_back(ReadPoint(object, "position"));
        read.objects.push_back(std::move(data));
    }
    return read;
}

} // namespace

PolledWait PrefetchEpisodePictures(const std::shared_ptr<const AssetBundle>& bundle, const BuiltVariant& builtVariant)
{
    // A prefetch that is replaced has no more waiters: its threads end with it.
    prefetched.reset();
    const std::uint64_t serial = ++prefetchSerial;
    const PolledWait wait{[](std::uint64_t token) {
                              if (token != prefetchSerial || !prefetched)
                                  return true;
                              if (!RealTime::IsOn())
                                  prefetched->workers.clear();
                              prefetched->MakeDecoded();
                              return prefetched->finished.load() == prefetched->bytes.size();
                          },
                          serial};
    const std::optional<std::string> layout = bundle->Read(kEpisodeLayoutEntry);
    const Json room = layout ? Json::parse(*layout, nullptr, false) : Json{};
    if (!room.is_object())
        return wait;
    auto prefetch = std::make_unique<Prefetch>();
    prefetch->bundle = bundle.get();
    prefetch->bundleName = bundle->Name();
    std::set<std::string> alwaysShown;
    if (room.contains("pictures") && room.at("pictures").is_array())
        for (const Json& picture : room.at("pictures"))
            if (picture.is_object() && picture.contains("image") && picture.at("image").is_string())
                alwaysShown.insert(picture.at("image").get<std::string>());
    // What the room shows is decoded first, so that its wait is the shortest.
    std::vector<std::string> names = PictureNames(room);
    const std::optional<std::set<std::string>> shown =
        builtVariant ? std::optional{ShownNames(room, builtVariant)} : std::nullopt;
    if (shown)
        std::ranges::stable_partition(names, [&shown](const std::string& name) { return shown->contains(name); });
    for (std::string& name : names) {
        if (!IsPlainImageName(name))
            continue;
        std::shared_ptr<const std::string> bytes =
            SharedEntry(bundle, fmt::format("{}{}.png", kEpisodeImageFolder, name));
        if (!bytes)
            continue;
        prefetch->isKept.push_back(!shown || shown->contains(name));
        prefetch->isAlwaysShown.push_back(alwaysShown.contains(name));
        prefetch->names.push_back(std::move(name));
        prefetch->bytes.push_back(std::move(bytes));
    }
    prefetch->decoded.resize(prefetch->bytes.size());
    prefetch->sides.resize(prefetch->bytes.size());
    prefetch->isDecoded = std::vector<std::atomic<bool>>(prefetch->bytes.size());
    prefetch->made.resize(prefetch->bytes.size());
    // A few at a time: each holds its whole picture while it works.
    constexpr unsigned kMostThreads = 3;
    const unsigned threads = std::min({kMostThreads, std::max(1u, std::thread::hardware_concurrency()),
                                       static_cast<unsigned>(prefetch->bytes.size())});
    for (unsigned thread = 0; thread < threads; ++thread)
        prefetch->workers.emplace_back([&work = *prefetch] { work.Decode(); });
    prefetched = std::move(prefetch);
    return wait;
}

Ref<GameObject> MakeEpisodeContent(const std::shared_ptr<const AssetBundle>& bundle, std::string_view name,
                                   int episodeNo, std::string* problem)
{
    Room room;
    try {
        room = ReadRoom(bundle, episodeNo);
        // What was decoded ahead for this room is spent.
        if (prefetched && prefetched->bundle == bundle.get())
            prefetched.reset();
    } catch (const std::exception& error) {
        if (prefetched && prefetched->bundle == bundle.get())
            prefetched.reset();
        if (problem)
            *problem = fmt::format("The episode bundle {} is broken: {}", bundle->Name(), error.what());
        return {};
    }

    const Ref<GameObject> root = GameObject::Create(std::string{name});
    root->SetActive(false);
    const Ref<EpisodePrefab> prefab = root->AddComponent<EpisodePrefab>();
    prefab->dataType = room.dataType;
    prefab->removeImage = std::move(room.removeImage);
    prefab->bluePrintImage = std::move(room.bluePrintImage);
    int pictureNo = 0;
    for (Room::Picture& picture : room.pictures)
        AddPicture(root, fmt::format("picture{}", pictureNo++), picture.position, std::move(picture.sprite),
                   picture.order);
    for (std::size_t i = 0; i < room.objects.size(); ++i) {
        EpisodePrefabData& data = room.objects[i];
        data.target = AddPicture(root, fmt::format("object{}", data.index), room.positions[i], data.baseImage,
                                 data.table.sortingorder);
        prefab->AddData(std::move(data));
    }
    return root;
}

} // namespace KXBuildUp
