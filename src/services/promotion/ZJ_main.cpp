/*
 * Fetches the first game of a banner list and keeps its details and two pictures in memory.
 * CallBannerInfo starts RequestList, which sends the form, parses the reply into info and awaits
 * one Download after the other. IsCompleted is set last, so code that waits for it finds both
 * downloads over.
 */
#include "services/promotion/ZJ_main.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "platform/Http.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

REGISTER_COMPONENT(ZJ_main);

namespace {

std::string ReadText(const nlohmann::json& object, const char* key)
{
    // A missing member, or one of another type such as a number, reads as empty text, and Download
    // skips an empty address.
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

} // namespace

std::optional<ZJ_BannerInfo> ZJ_BannerInfo::ParseFirst(std::string_view json)
{
    const nlohmann::json reply = nlohmann::json::parse(json, nullptr, false);
    // Text that cannot be parsed gives a discarded value, which is no array and ends here too. The
    // emptiness test must precede front(), which is undefined on an empty array.
    if (!reply.is_array() || reply.empty() || !reply.front().is_object())
        return std::nullopt;
    const nlohmann::json& first = reply.front();
    return ZJ_BannerInfo{ReadText(first, "destination_app"), ReadText(first, "store_url"), ReadText(first, "icon_url"),
                         ReadText(first, "image_url")};
}

void ZJ_main::Describe(Fields<ZJ_main>& f)
{
    f.Field("IsCompleted", &ZJ_main::IsCompleted);
}

ZJ_main* ZJ_main::Instance()
{
    if (ZJ_main* const kept = Existing())
        return kept;
    return GameObject::Create(std::string{kObjectName})->AddComponent<ZJ_main>().Get();
}

void ZJ_main::OnCreate()
{
    MonoSingleton::OnCreate();
    appKey = Settings::Current().crossPromotionAppKey;
}

void ZJ_main::CallBannerInfo()
{
    // The flag is set as it is read, so later calls return at once, even after a failed request.
    if (std::exchange(requested, true))
        return;
    StartRoutine(RequestList());
}

Routine ZJ_main::RequestList()
{
    const HttpFields form{{"from", appKey}, {"display", "banner"}, {"platform", "aos"}, {"data", "json"}};
    const HttpResponse reply =
        co_await Http::Send(HttpRequest::Form(Settings::Url(Settings::Current().crossPromotionHost, kListPath), form));
    const std::optional<ZJ_BannerInfo> first = reply.Succeeded() ? ZJ_BannerInfo::ParseFirst(reply.body) : std::nullopt;
    if (first) {
        info = *first;
        co_await Download(info.icon_url, &ZJ_main::textureIcon);
        co_await Download(info.image_url, &ZJ_main::textureImage);
    }
    // Reached on failure as well: it means finished, not found, so info and the textures tell what
    // arrived.
    IsCompleted = true;
}

// The pictures are kept in memory only. Http refuses any address that is not a web one.
Routine ZJ_main::Download(std::string url, Texture ZJ_main::* into)
{
    if (url.empty())
        co_return;
    const HttpResponse reply = co_await Http::Send(HttpRequest::Get(url));
    if (reply.Succeeded())
        this->*into = Texture::Decode(reply.body);
}
