/*
 * Asks the cross-promotion service what to advertise, gets the pictures from a disk cache or by
 * download, and hands them to the images waiting in the scene. LoadData starts RequestInfo, which
 * goes on to LoadImages when the promotion is on; IsCompleted marks the end of either path.
 * OnFrame watches that flag together with IsEnable and then calls SetImage on the registered
 * observers. Preferences hold the names of the cached files, and Remember uses them to limit how
 * many stay on disk.
 */
#include "services/promotion/KXCrossPromotion.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Http.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "playerdata/tables/ServerDataTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

REGISTER_COMPONENT(KXCrossPromotion);
REGISTER_COMPONENT(KXCrossPromotionImage);
REGISTER_COMPONENT(KXCrossPromotionDemo);

namespace {

constexpr std::string_view kCountryCodeKey = "CountryCode";
// A file name longer than this is no name that the service would give.
constexpr std::size_t kLongestFileName = 128;

std::string ReadText(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

// A missing value, a fraction or a number outside int's range gives 0. For example 3000000000 is
// above 2147483647 and becomes 0, and 1.0 is no integer, so it becomes 0 too.
int ReadNumber(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer())
        return 0;
    const auto value = found->get<std::int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
               ? static_cast<int>(value)
               : 0;
}

std::vector<std::string> Names(const nlohmann::json& object, const char* key)
{
    std::vector<std::string> names;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        return names;
    for (const nlohmann::json& name : *found)
        if (name.is_string())
            names.push_back(name.get<std::string>());
    return names;
}

KXCrossPromotion::LocalImageFiles ReadLocalImageFiles()
{
    // The false argument makes a failed parse return a discarded value instead of throwing. That
    // value is no object, so unreadable text counts as empty lists.
    const nlohmann::json kept =
        nlohmann::json::parse(Preferences::Plain().GetString(KXCrossPromotion::kLocalImageFilesKey), nullptr, false);
    if (!kept.is_object())
        return {};
    return {Names(kept, "listIcon"), Names(kept, "listPopup"), Names(kept, "listBanner")};
}

void WriteLocalImageFiles(const KXCrossPromotion::LocalImageFiles& files)
{
    const nlohmann::json kept{
        {"listIcon", files.listIcon}, {"listPopup", files.listPopup}, {"listBanner", files.listBanner}};
    Preferences::Plain().SetString(KXCrossPromotion::kLocalImageFilesKey,
                                   kept.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace

// Fails only when the text is not a JSON object. A missing or wrongly typed field becomes 0 or
// empty, so one bad field does not spoil the rest of the answer.
std::optional<KXCPData> KXCPData::Parse(std::string_view json)
{
    const nlohmann::json reply = nlohmann::json::parse(json, nullptr, false);
    if (!reply.is_object())
        return std::nullopt;
    KXCPData data;
    data.show_on = ReadNumber(reply, "show_on");
    data.xpm_url = ReadText(reply, "xpm_url");
    if (const auto version = reply.find("data_version"); version != reply.end() && version->is_object())
        data.data_version.table_version = ReadNumber(*version, "table_version");
    if (const auto info = reply.find("xpm_image_info"); info != reply.end() && info->is_object()) {
        data.xpm_image_info.app_id = ReadNumber(*info, "app_id");
        data.xpm_image_info.url = ReadText(*info, "url");
        data.xpm_image_info.icon_name = ReadText(*info, "icon_name");
        data.xpm_image_info.front_popup_name = ReadText(*info, "front_popup_name");
        data.xpm_image_info.banner_name = ReadText(*info, "banner_name");
    }
    return data;
}

// Returns a reference into this object, so changes to the list reach the record that is later
// written. The popup list also serves a value outside the three kinds.
std::vector<std::string>& KXCrossPromotion::LocalImageFiles::ListOf(KXXPMSource source)
{
    switch (source) {
    case KXXPMSource::Icon: return listIcon;
    case KXXPMSource::Banner: return listBanner;
    case KXXPMSource::Popup: break;
    }
    return listPopup;
}

void KXCrossPromotion::Describe(Fields<KXCrossPromotion>& /*f*/) {}

void KXCrossPromotion::OnCreate()
{
    MonoSingleton::OnCreate();
    APP_KEY = Settings::Current().crossPromotionAppKey;
}

void KXCrossPromotion::OnFrame()
{
    if (!IsEnable || !IsCompleted || listObserver.empty())
        return;
    // The list is emptied before anyone is called. Each observer is therefore told once per
    // registration, and one that registers again during SetImage waits for the next frame without
    // disturbing this loop. Observers added after the pictures are ready are served the same way.
    for (const Ref<Component>& observer : std::exchange(listObserver, {}))
        if (observer)
            if (auto* const waiting = dynamic_cast<IKXCrossPromotionObserver*>(observer.operator->()))
                waiting->SetImage();
}

void KXCrossPromotion::LoadData()
{
    // Only the first call sends a request. The flag is set before the answer is known, so a failed
    // request is not repeated by calling again.
    if (std::exchange(requested, true))
        return;
    StartRoutine(RequestInfo());
}

Routine KXCrossPromotion::RequestInfo()
{
    const HttpFields form{
        {"app_key", APP_KEY}, {"device", "aos"}, {"country_code", Preferences::Obscured().GetString(kCountryCodeKey)}};
    const HttpResponse reply =
        co_await Http::Send(HttpRequest::Form(Settings::Url(Settings::Current().crossPromotionHost, kInfoPath), form));
    const std::optional<KXCPData> answer = reply.Succeeded() ? KXCPData::Parse(reply.body) : std::nullopt;
    if (answer)
        data = *answer;
    // Only the exact value 1 turns the promotion on; a failed request, an unreadable answer or any
    // other number leaves it off. This is set before the pictures arrive, so IsShown can already
    // be true while they load.
    IsEnable = answer && answer->show_on == 1;
    if (!IsEnable) {
        IsCompleted = true;
        co_return;
    }
    co_await LoadImages();
}

// Tries the cache for all the kinds before the first download, so no cached picture waits for the
// network. Downloads then run one after another. IsCompleted is set even if some of them fail, so
// observers can be given an empty texture.
Routine KXCrossPromotion::LoadImages()
{
    const KXCPData_ImageInfo info = data.xpm_image_info;
    // The order of the tests matters: a kind that is not enabled is neither read from the cache
    // nor downloaded.
    const bool needIcon = IsEnabledSource(KXXPMSource::Icon) && !LoadCached(info.icon_name, KXXPMSource::Icon);
    const bool needBanner = IsEnabledSource(KXXPMSource::Banner) && !LoadCached(info.banner_name, KXXPMSource::Banner);
    const bool needPopup =
        IsEnabledSource(KXXPMSource::Popup) && !LoadCached(info.front_popup_name, KXXPMSource::Popup);
    if (needIcon)
        co_await Download(info.url, info.icon_name, KXXPMSource::Icon);
    if (needBanner)
        co_await Download(info.url, info.banner_name, KXXPMSource::Banner);
    if (needPopup)
        co_await Download(info.url, info.front_popup_name, KXXPMSource::Popup);
    IsCompleted = true;
}

// The file name alone identifies a cached picture, so one that changes on the service under the
// same name is not fetched again while its file remains.
bool KXCrossPromotion::LoadCached(const std::string& fileName, KXXPMSource source)
{
    if (!IsPlainFileName(fileName))
        return false;
    const std::filesystem::path file = ImageFolder() / fileName;
    if (!Files::Exists(file))
        return false;
    if (const std::optional<std::string> bytes = Files::Read(file))
        TextureOf(source) = Texture::Decode(*bytes);
    return true;
}

// A picture is kept only when it decodes, so that a broken answer cannot take the place of a good one in the cache.
Routine KXCrossPromotion::Download(std::string url, std::string fileName, KXXPMSource source)
{
    // The name comes from the service's answer and becomes part of a path, so it is checked before
    // anything is requested or written.
    if (!IsPlainFileName(fileName))
        co_return;
    // The two parts are joined as they are, so the address must end with its own separator:
    // "pics/" and "a.png" give "pics/a.png".
    const HttpResponse reply = co_await Http::Send(HttpRequest::Get(url + fileName));
    if (!reply.Succeeded())
        co_return;
    Texture picture = Texture::Decode(reply.body);
    if (!picture)
        co_return;
    // Stored before the file is written, so the picture can be shown in this run even if the disk
    // refuses it. Its name is then not remembered, as there is no file to remove later.
    TextureOf(source) = std::move(picture);
    if (!Files::Write(ImageFolder() / fileName, reply.body)) {
        Log::Warning("The cross-promotion picture could not be kept");
        co_return;
    }
    Remember(fileName, source);
}

// Keeps each list oldest first and drops the front name with its file once the list is full. With
// a limit of 3, adding d to a, b, c leaves b, c, d. The limit must be at least 1, because front()
// needs an element.
void KXCrossPromotion::Remember(const std::string& fileName, KXXPMSource source)
{
    LocalImageFiles files = ReadLocalImageFiles();
    std::vector<std::string>& list = files.ListOf(source);
    if (list.size() >= kCachedFilesPerSource) {
        const std::string& oldest = list.front();
        // The name was read back from preferences, so it is checked again before it forms the path
        // of a file to delete. It refers to the list's first element and must not be used after
        // the erase below.
        if (IsPlainFileName(oldest))
            Files::Remove(ImageFolder() / oldest);
        list.erase(list.begin());
    }
    list.push_back(fileName);
    WriteLocalImageFiles(files);
}

// A component already waiting is not added twice, so it gets a single SetImage call.
void KXCrossPromotion::AddObserver(Ref<Component> observer)
{
    if (std::ranges::find(listObserver, observer) == listObserver.end())
        listObserver.push_back(observer);
}

// The texture may be empty when nothing was loaded for that kind. A value outside the three kinds
// throws.
const Texture& KXCrossPromotion::GetTexture(KXXPMSource source) const
{
    switch (source) {
    case KXXPMSource::Icon: return textureIcon;
    case KXXPMSource::Banner: return textureBanner;
    case KXXPMSource::Popup: return texturePopup;
    }
    throw std::invalid_argument("source");
}

Texture& KXCrossPromotion::TextureOf(KXXPMSource source)
{
    // Dropping const is allowed here because this method runs on a non-const object, and it keeps
    // the choice of member in one place.
    return const_cast<Texture&>(GetTexture(source));
}

bool KXCrossPromotion::IsEnabledSource(KXXPMSource source) const
{
    return std::ranges::find(listEnableSource, source) != listEnableSource.end();
}

// Does nothing until an answer has brought an address. The parameters are appended with "&" and
// without escaping, so the address must already contain its "?". An icon press adds
// "&pssid=icon&pssn=icon&kw=icon" after the key's two parameters.
void KXCrossPromotion::OnPressBanner(KXXPMSource source)
{
    if (data.xpm_url.empty())
        return;
    const std::string text = SourceText(source);
    Desktop::OpenUrl(data.xpm_url + "&psid=" + APP_KEY + "&psn=" + APP_KEY + "&pssid=" + text + "&pssn=" + text +
                     "&kw=" + text);
}

std::string KXCrossPromotion::SourceText(KXXPMSource source)
{
    switch (source) {
    case KXXPMSource::Icon: return "icon";
    case KXXPMSource::Banner: return "banner";
    case KXXPMSource::Popup: return "front_popup";
    }
    return {};
}

std::filesystem::path KXCrossPromotion::ImageFolder()
{
    return Folders::Data() / "cross-promotion";
}

// Accepts a name that stays inside the image folder: "icon_1.png" passes, "../a.png" fails on its
// leading dot and "a/b.png" on its slash. The length limit counts bytes, so 128 pass and 129 do
// not. Characters are compared as unsigned, so the bytes of non-ASCII letters are not mistaken for
// control characters.
bool KXCrossPromotion::IsPlainFileName(std::string_view name)
{
    if (name.empty() || name.size() > kLongestFileName || name.front() == '.')
        return false;
    return std::ranges::none_of(name, [](unsigned char c) { return c < ' ' || c == '/' || c == '\\' || c == ':'; });
}

void KXCrossPromotionImage::Describe(Fields<KXCrossPromotionImage>& f)
{
    f.Field("Source", &KXCrossPromotionImage::Source);
    f.Field("ObjShow", &KXCrossPromotionImage::ObjShow);
    f.Field("TargetImage", &KXCrossPromotionImage::TargetImage);
    f.Operation("OnPressBanner", &KXCrossPromotionImage::OnPressBanner);
}

// Needs both the service's answer and the switch in the server table.
bool KXCrossPromotionImage::IsShown()
{
    const KXCrossPromotion* const promotion = KXCrossPromotion::Existing();
    return promotion && promotion->IsEnable && ServerDataTable::Instance()->IsEnableKXCrossPromotion();
}

// Registers even while hidden, because the answer may come later and SetImage then turns the
// object on.
void KXCrossPromotionImage::OnStart()
{
    if (ObjShow)
        ObjShow->SetActive(IsShown());
    KXCrossPromotion::Instance()->AddObserver(Ref<Component>{this});
}

void KXCrossPromotionImage::SetImage()
{
    // OnFrame checks only the service's answer, so the server table's switch has to be tested
    // here.
    if (!IsShown())
        return;
    if (ObjShow)
        ObjShow->SetActive(true);
    if (TargetImage)
        TargetImage->SetTexture(KXCrossPromotion::Instance()->GetTexture(Source));
}

void KXCrossPromotionImage::OnPressBanner()
{
    KXCrossPromotion::Instance()->OnPressBanner(Source);
}

void KXCrossPromotionDemo::Describe(Fields<KXCrossPromotionDemo>& /*f*/) {}

void KXCrossPromotionDemo::OnStart()
{
    // Starts the single request; a later start of this component has no further effect, since
    // LoadData ignores repeats.
    KXCrossPromotion::Instance()->LoadData();
}
