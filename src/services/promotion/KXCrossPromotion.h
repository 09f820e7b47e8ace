#pragma once

#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "shell/MonoSingleton.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class RawImage;

namespace KXXPM {
// The single-instance base of the cross-promotion module: the one it makes, when no scene holds one, belongs to no
// scene and is never saved with one.
template <class T>
using MonoSingleton = ::MonoSingleton<T>;
} // namespace KXXPM

enum class KXXPMSource { Icon = 0, Banner = 1, Popup = 2 };

constexpr std::string_view EnumNames(KXXPMSource)
{
    return "Icon Banner Popup";
}

// A screen part that waits for a promotion's picture.
class IKXCrossPromotionObserver {
public:
    virtual ~IKXCrossPromotionObserver() = default;
    virtual void SetImage() = 0;
};

struct KXCPData_DataVersion {
    int table_version = 0;
};

struct KXCPData_ImageInfo {
    int app_id = 0;
    // The folder of the pictures; a file name is appended to it.
    std::string url;
    std::string icon_name;
    std::string front_popup_name;
    std::string banner_name;
};

// The cross-promotion service's answer.
struct KXCPData {
    // 1 shows the promotion.
    int show_on = 0;
    KXCPData_DataVersion data_version;
    // The promoted game's page.
    std::string xpm_url;
    KXCPData_ImageInfo xpm_image_info;

    // Nothing for a text that is not such a record.
    static std::optional<KXCPData> Parse(std::string_view json);
};

// Advertises the maker's other games. Once the player's country is known it asks the cross-promotion service whether
// to show a promotion; when so, it takes the promotion's pictures from its own folder of the data folder or downloads
// them, keeping the last ten of each kind, and hands them to the screen parts that wait for them. It lives for the
// whole run; only the picture files and their list persist. The service's answer names the files and the page to
// open, so a name is used only when it is a plain file name, and a page only when it is a web address.
class KXCrossPromotion final : public KXXPM::MonoSingleton<KXCrossPromotion> {
public:
    static constexpr std::string_view kInfoPath = "/xpm/get_xpm_info";
    static constexpr std::string_view kLocalImageFilesKey = "LocalImageFiles";
    static constexpr std::size_t kCachedFilesPerSource = 10;

    // The names of the cached pictures of each source, oldest first.
    struct LocalImageFiles {
        std::vector<std::string> listIcon;
        std::vector<std::string> listPopup;
        std::vector<std::string> listBanner;

        std::vector<std::string>& ListOf(KXXPMSource source);
    };

    static void Describe(Fields<KXCrossPromotion>& f);

    void OnCreate() override;
    void OnFrame() override;

    void LoadData();
    void AddObserver(Ref<Component> observer);
    // Throws std::invalid_argument naming "source" for a value that is no source.
    const Texture& GetTexture(KXXPMSource source) const;
    void OnPressBanner(KXXPMSource source);

    // The folder of the cached pictures.
    static std::filesystem::path ImageFolder();
    // A name that the service may give for a picture: no folder, no way up, nothing hidden.
    static bool IsPlainFileName(std::string_view name);
    static std::string SourceText(KXXPMSource source);

    std::string APP_KEY;
    bool IsEnable = false;
    bool IsCompleted = false;
    KXCPData data;
    Texture textureBanner;
    Texture textureIcon;
    Texture texturePopup;
    std::vector<Ref<Component>> listObserver;
    std::vector<KXXPMSource> listEnableSource{KXXPMSource::Icon, KXXPMSource::Popup};

private:
    Routine RequestInfo();
    Routine LoadImages();
    Routine Download(std::string url, std::string fileName, KXXPMSource source);
    bool IsEnabledSource(KXXPMSource source) const;
    Texture& TextureOf(KXXPMSource source);
    // Reads the cached picture; false when it must be downloaded.
    bool LoadCached(const std::string& fileName, KXXPMSource source);
    static void Remember(const std::string& fileName, KXXPMSource source);

    bool requested = false;
};

// A picture of the promotion on some screen, with the button that opens the promoted game. Its optional object shows
// only while the promotion is on and the server's tables allow it.
class KXCrossPromotionImage final : public Component, public IKXCrossPromotionObserver {
public:
    static void Describe(Fields<KXCrossPromotionImage>& f);

    void OnStart() override;
    void SetImage() override;
    void OnPressBanner();

    KXXPMSource Source = KXXPMSource::Icon;
    Ref<GameObject> ObjShow;
    Ref<RawImage> TargetImage;

private:
    static bool IsShown();
};

// Asks for the promotion when it starts, for a screen that shows one without the country check.
class KXCrossPromotionDemo final : public Component {
public:
    static void Describe(Fields<KXCrossPromotionDemo>& f);

    void OnStart() override;
};
