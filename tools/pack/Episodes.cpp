// episodes/ep-NNN/room.json and its pictures as SVG files -> the bundle Android/ep-NNN: a zip of room.json and
// images/<picture>.png, which the decoration game reads and checks again when it loads the room.
// images/<name>.svg -> images/<name>.png: the title and client pictures of the episodes, as whole files.

#include "pack/Step.h"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <nlohmann/json.hpp>
#include <zip.h>

#include <cmath>
#include <memory>
#include <regex>
#include <set>

namespace {

using Json = nlohmann::ordered_json;

// Raises the version of every rendered picture when the way of rendering changes.
constexpr std::string_view kRecipe = "episode picture 1";

// Walks arrays to whatever depth they nest and gathers their non-empty strings. A null, a number
// or an object adds nothing, and the set keeps a name once however many places use it.
void Collect(const Json& value, std::set<std::string>& names)
{
    if (value.is_string() && !value.get<std::string>().empty())
        names.insert(value.get<std::string>());
    else if (value.is_array())
        for (const Json& item : value)
            Collect(item, names);
}

// Every picture that the layout names.
std::set<std::string> PictureNames(const Json& room)
{
    // The room must be a JSON object, which PackEpisode checks first, because value() throws on
    // other types. A missing key counts as an empty list.
    std::set<std::string> names;
    for (const char* key : {"removeImage", "bluePrintImage"})
        if (room.contains(key))
            Collect(room.at(key), names);
    for (const Json& picture : room.value("pictures", Json::array()))
        if (picture.contains("image"))
            Collect(picture.at("image"), names);
    for (const Json& object : room.value("objects", Json::array()))
        for (const char* key : {"before", "images", "icons"})
            if (object.contains(key))
                Collect(object.at(key), names);
    return names;
}

// Cairo may hand over the PNG in several pieces, so each call appends to the string that closure
// points to.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// One picture at one pixel a unit.
std::string RenderPng(const Pack::Path& file, const std::string& svg)
{
    // Librsvg allocates this error when a call fails, and fail() below frees it.
    GError* error = nullptr;
    // A failed load leaves the pointer null, and unique_ptr does not call g_object_unref on null.
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> drawing{
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref};
    // Always throws, so the code after each call can count on the step having worked. The message
    // is copied before the error that owns it is freed; the given text serves when the library
    // left no error.
    const auto fail = [&](std::string_view what) {
        const std::string message = error ? error->message : std::string{what};
        g_clear_error(&error);
        throw PackError{file, "", message};
    };
    if (!drawing)
        fail("cannot be read");
    double width = 0;
    double height = 0;
    // A drawing without a size in absolute units has no intrinsic pixel size and ends here, as
    // does one less than a pixel wide or high.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(drawing.get(), &width, &height) || width < 1 || height < 1)
        fail("needs a width and a height");
    // Rounds up so that a broken last pixel is not cut off: a width of 100.2 gives 101 pixels. The
    // viewport below keeps 100.2, so the drawing is not stretched.
    const int pixelsWide = static_cast<int>(std::ceil(width));
    const int pixelsHigh = static_cast<int>(std::ceil(height));
    cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsWide, pixelsHigh);
    cairo_t* const canvas = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, width, height};
    const bool drawn = rsvg_handle_render_document(drawing.get(), canvas, &viewport, &error);
    cairo_destroy(canvas);
    std::string png;
    if (drawn)
        cairo_surface_write_to_png_stream(surface, &AppendBytes, &png);
    // Cairo objects are plain pointers here, so the surface must go before fail() throws.
    cairo_surface_destroy(surface);
    if (!drawn)
        fail("cannot be drawn");
    return png;
}

// A zip of the files, with no dates in it, so that the same sources give the same bytes.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& files)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* const buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The archive takes over one reference to the buffer and drops it on closing. This second one
    // keeps the buffer alive so that the finished bytes can be read out of it.
    zip_source_keep(buffer);
    zip_t* const archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        zip_error_fini(&error);
        throw std::runtime_error("the bundle cannot be made");
    }
    for (const auto& [name, bytes] : files) {
        // The final 0 tells libzip not to free the bytes. It does not copy them either and reads
        // them only in zip_close, so the strings in files must stay unchanged until then.
        zip_source_t* const entry = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), entry, ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(entry);
            continue;
        }
        // Without this libzip stamps the entry with the present time, and each run would give
        // other bytes.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 0, 0);
    }
    // Nothing reaches the buffer before this call, so the size and the content are read after it.
    const bool closed = zip_close(archive) == 0;
    std::string bytes;
    if (closed && zip_source_open(buffer) == 0) {
        // Seeking to the end tells the size; the second seek goes back, since reading starts at
        // the current position.
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        bytes.resize(static_cast<std::size_t>(std::max<zip_int64_t>(size, 0)));
        zip_source_read(buffer, bytes.data(), bytes.size());
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    if (!closed)
        throw std::runtime_error("the bundle cannot be made");
    return bytes;
}

// Builds one bundle. A wrong folder name or layout throws at once, while bad pictures are gathered
// in a loop that goes on, so that one run can name several of them.
void PackEpisode(Pack& pack, const Pack::Path& folder)
{
    const std::string name = folder.filename().string();
    const Pack::Path layout = folder / "room.json";
    static const std::regex bundleName{R"(ep-(\d{3}|\d{5}))"};
    if (!std::regex_match(name, bundleName))
        throw PackError{layout, "", "the folder must be named ep-NNN or ep-NNNNN"};
    const std::string text = pack.Read(layout);
    const Json room = pack.ReadJson(layout);
    if (!room.is_object())
        throw PackError{layout, "", "must hold one object"};

    // The layout goes in as the text that was read, not as parsed JSON written out again. Pictures
    // follow in the sorted order of the set, which keeps the zip the same from run to run.
    std::vector<std::pair<std::string, std::string>> files{{"room.json", text}};
    bool complete = true;
    for (const std::string& picture : PictureNames(room)) {
        // A name such as "../x" would otherwise read from outside the folder and put the same path
        // into the zip.
        if (picture.find_first_of("/\\:") != std::string::npos || picture == "." || picture == "..") {
            pack.Fail(layout, picture, "a picture is named by its file stem only");
            complete = false;
            continue;
        }
        const Pack::Path source = folder / (picture + ".svg");
        if (!std::filesystem::exists(pack.Source() / source)) {
            pack.Fail(layout, picture, fmt::format("has no {}", source.generic_string()));
            complete = false;
            continue;
        }
        const std::string svg = pack.Read(source);
        // RenderPng uses the path only in its errors, so the cache is given just the SVG text and
        // the recipe.
        files.emplace_back("images/" + picture + ".png",
                           pack.Cached({svg, kRecipe}, [&](const Pack::Path&) { return RenderPng(source, svg); }));
    }
    // One bad picture holds back the whole bundle, so a room is not written with a picture left
    // out.
    if (complete)
        pack.Write(Pack::Path("Android") / name, Zip(files));
}

} // namespace

void PackEpisodeImages(Pack& pack)
{
    // The number has three or five digits, not four: ep_012_title and ep_00012_client_2 both
    // match.
    static const std::regex imageName{R"(ep_(\d{3}|\d{5})_(title|client|client_1|client_2))"};
    const std::vector<Pack::Path> sources = pack.List("images", ".svg");
    pack.ForEach(sources, [&](const Pack::Path& source) {
        const std::string stem = source.stem().string();
        // The output name is made from the stem alone, so two files in different subfolders could
        // land on one PNG; hence only images itself is allowed.
        if (source.parent_path() != "images" || !std::regex_match(stem, imageName))
            throw PackError{source, "", "must be images/ep_NNN_title.svg, or _client, _client_1 or _client_2"};
        const std::string svg = pack.Read(source);
        pack.Write(Pack::Path("images") / (stem + ".png"),
                   pack.Cached({svg, kRecipe}, [&](const Pack::Path&) { return RenderPng(source, svg); }));
    });
}

// A source tree without an episodes folder is no error and gives no bundles.
void PackEpisodes(Pack& pack)
{
    const Pack::Path root = pack.Source() / "episodes";
    if (!std::filesystem::is_directory(root))
        return;
    // Paths are kept relative to the source root, because PackEpisode joins them to that root
    // again.
    std::vector<Pack::Path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.is_directory())
            folders.push_back(std::filesystem::relative(entry.path(), pack.Source()));
    // The file system lists folders in no fixed order; sorting gives every machine the same list.
    std::ranges::sort(folders);
    pack.ForEach(folders, [&](const Pack::Path& folder) { PackEpisode(pack, folder); });
}
