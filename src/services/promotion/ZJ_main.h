#pragma once

#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "services/promotion/KXCrossPromotion.h"

#include <optional>
#include <string>
#include <string_view>

// The first entry of the older cross-promotion service's banner list.
struct ZJ_BannerInfo {
    std::string destination_app;
    std::string store_url;
    std::string icon_url;
    std::string image_url;

    // Nothing for a text that is not a list with a first entry.
    static std::optional<ZJ_BannerInfo> ParseFirst(std::string_view json);
};

// The older cross-promotion client: it asks the service's banner list for the promoted game and downloads its icon
// and its picture. The game itself never starts it. It is made on demand, on an object of its own that belongs to
// no scene.
class ZJ_main final : public KXXPM::MonoSingleton<ZJ_main> {
public:
    static constexpr std::string_view kListPath = "/mobile_xpromo/list.php";
    static constexpr std::string_view kObjectName = "CallBannerInofo";

    static void Describe(Fields<ZJ_main>& f);
    // The kept instance, or one made on its own object.
    static ZJ_main* Instance();

    void OnCreate() override;

    // Sends the request once; IsCompleted tells when the answer and its pictures are in.
    void CallBannerInfo();

    std::string appKey;
    bool IsCompleted = false;
    // Empty until an answer names a game.
    ZJ_BannerInfo info;
    Texture textureIcon;
    Texture textureImage;

private:
    Routine RequestList();
    Routine Download(std::string url, Texture ZJ_main::* into);

    bool requested = false;
};
