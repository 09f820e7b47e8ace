// The pictures of episodes that do not ship with the game: downloaded once from the server's image folder and kept
// in the data folder. Only a whole, decodable picture is kept, so a failed download is simply tried again later.

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Http.h"
#include "platform/HttpRequest.h"
#include "playerdata/tables/ServerDataTable.h"

#include <fmt/format.h>

#include <system_error>

namespace KXBuildUp {

namespace {

std::string JoinAddress(std::string_view base, std::string_view name)
{
    if (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    return fmt::format("{}/{}", base, name);
}

void Show(const Ref<RawImage>& target, const Texture& texture)
{
    if (!target || !texture)
        return;
    texture.SetFilterMode(FilterMode::Point);
    target->SetTexture(texture);
}

// A picture that ships among the game's own files, by its file name.
void ShowShipped(const Ref<RawImage>& target, const std::string& fileName)
{
    if (const std::optional<std::string> bytes = Resources::ReadFile("images/" + fileName))
        Show(target, Texture::Decode(*bytes));
}

} // namespace

std::string BuildUpManager::GetTitleImageFileName(int episodeNo)
{
    return fmt::format("ep_{}_title.png", GetEpisodeFormatStringName(episodeNo));
}

std::string BuildUpManager::GetClientImageFileName(int episodeNo)
{
    return fmt::format("ep_{}_client.png", GetEpisodeFormatStringName(episodeNo));
}

std::string BuildUpManager::GetClientImageFileName1(int episodeNo)
{
    return fmt::format("ep_{}_client_1.png", GetEpisodeFormatStringName(episodeNo));
}

std::string BuildUpManager::GetClientImageFileName2(int episodeNo)
{
    return fmt::format("ep_{}_client_2.png", GetEpisodeFormatStringName(episodeNo));
}

void BuildUpManager::LoadLocalEpisodePictures()
{
    // The title and client pictures of the shipped episodes lie among the game's own files. Each is decoded when it
    // is first shown, not all of them in the frame that makes the lobby.
    const auto fill = [](std::vector<Texture>& pictures, std::string (*name)(int)) {
        if (!pictures.empty())
            return;
        for (int episode = 1; episode <= ServerDataTable::MAX_LOCAL_EPISODE; ++episode) {
            const std::filesystem::path file = std::filesystem::path{Resources::Root()} / "images" / name(episode);
            std::error_code unreadable;
            pictures.push_back(std::filesystem::is_regular_file(file, unreadable) ? Texture::FromFile(file)
                                                                                  : Texture{});
        }
    };
    fill(TextureLocalEpisodeBG, &GetTitleImageFileName);
    fill(TextureLocalEpisodeClient, &GetClientImageFileName);
}

std::filesystem::path BuildUpManager::EpisodeImageFolder()
{
    return Folders::Data() / "images";
}

Routine BuildUpManager::LoadEpisodeImage(Ref<RawImage> targetImage, int episodeNo, DownloadEpisodeImageType imageType)
{
    std::string fileName;
    switch (imageType) {
    case DownloadEpisodeImageType::TitleImage: fileName = GetTitleImageFileName(episodeNo); break;
    case DownloadEpisodeImageType::CharImage: fileName = GetClientImageFileName(episodeNo); break;
    case DownloadEpisodeImageType::CharImage1: fileName = GetClientImageFileName1(episodeNo); break;
    case DownloadEpisodeImageType::CharImage2: fileName = GetClientImageFileName2(episodeNo); break;
    default: co_return;
    }

    if (episodeNo <= ServerDataTable::MAX_LOCAL_EPISODE) {
        if (!targetImage)
            co_return;
        const auto slot = static_cast<std::size_t>(episodeNo - 1);
        const std::vector<Texture>* pictures = nullptr;
        if (imageType == DownloadEpisodeImageType::TitleImage)
            pictures = &TextureLocalEpisodeBG;
        else if (imageType == DownloadEpisodeImageType::CharImage)
            pictures = &TextureLocalEpisodeClient;
        // Only the title and the first client come with the shipped episodes; the other two stay empty.
        if (pictures && episodeNo >= 1 && slot < pictures->size())
            targetImage->SetTexture((*pictures)[slot]);
        co_return;
    }
    // Without an image address the pictures come with the game, as the rooms do.
    if (ServerDataTable::Instance()->EpisodeImageFilePath.empty()) {
        ShowShipped(targetImage, fileName);
        co_return;
    }

    const std::optional<std::filesystem::path> file = Files::Inside(EpisodeImageFolder(), fileName);
    if (!file)
        co_return;
    if (Files::Exists(*file)) {
        const std::optional<std::string> bytes = Files::Read(*file);
        if (const Texture texture = bytes ? Texture::Decode(*bytes) : Texture{}) {
            Show(targetImage, texture);
            co_return;
        }
        // A kept picture that no longer decodes would stay blank for ever: it is fetched again.
        Log::Info(fmt::format("The episode picture {} is damaged and is fetched again", fileName));
        Files::Remove(*file);
    }
    // The target is checked again when the picture arrives: a card may be gone by then.
    co_await cachingEpisodeImage(fileName, [targetImage](const Texture& texture) { Show(targetImage, texture); });
}

Routine BuildUpManager::cachingEpisodeImage(std::string fileName, std::function<void(const Texture&)> onComplete)
{
    std::error_code error;
    std::filesystem::create_directories(EpisodeImageFolder(), error);
    if (error)
        co_return;
    const std::optional<std::filesystem::path> file = Files::Inside(EpisodeImageFolder(), fileName);
    if (!file || Files::Exists(*file))
        co_return;
    const HttpResponse reply =
        co_await Http::Send(HttpRequest::Get(JoinAddress(ServerDataTable::Instance()->EpisodeImageFilePath, fileName)));
    if (!reply.Succeeded())
        co_return;
    const Texture texture = Texture::Decode(reply.body);
    // Something that is not a picture is not kept either, or it would stand in for the picture for ever.
    if (!texture)
        co_return;
    if (onComplete)
        onComplete(texture);
    if (!Files::Write(*file, reply.body))
        Log::Info(fmt::format("The episode picture {} could not be kept", fileName));
}

Routine BuildUpManager::PreCacheEpisodeImages()
{
    co_await Seconds{3.f};
    std::vector<int> episodes;
    for (const auto& [episode, row] : ServerDataTable::Instance()->m_dicTableEpisode)
        if (episode > ServerDataTable::MAX_LOCAL_EPISODE)
            episodes.push_back(episode);
    for (const int episode : episodes)
        for (const std::string& name : {GetTitleImageFileName(episode), GetClientImageFileName(episode),
                                        GetClientImageFileName1(episode), GetClientImageFileName2(episode)})
            co_await cachingEpisodeImage(name, {});
}

void BuildUpManager::LoadClientImages()
{
    static constexpr std::array<const char*, 3> kNames{"clientImage", "clientImage1", "clientImage2"};
    static constexpr std::array<DownloadEpisodeImageType, 3> kTypes{DownloadEpisodeImageType::CharImage,
                                                                    DownloadEpisodeImageType::CharImage1,
                                                                    DownloadEpisodeImageType::CharImage2};
    for (std::size_t i = 0; i < clientImages.size(); ++i) {
        if (clientImages[i])
            Destroy(Ref<GameObject>{clientImages[i]->GetObject()});
        const Ref<GameObject> holder = GameObject::Create(kNames[i], GetTransform());
        holder->SetActive(false);
        clientImages[i] = holder->AddComponent<RawImage>();
        StartRoutine(LoadEpisodeImage(clientImages[i], EpisodeNo, kTypes[i]));
    }
    ImageClientChar = clientImages[0];
    ImageClientChar1 = clientImages[1];
    ImageClientChar2 = clientImages[2];
}

} // namespace KXBuildUp
