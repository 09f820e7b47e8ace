/*
 * Draws random numbers from the shared rules generator and joins names to base folders.
 */
#include "shell/velmora/Util.h"

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "platform/Folders.h"

namespace velmora {

int Util::RandomRange(int min, int max)
{
    // An empty or reversed range gives `min` without a draw: (5, 5) gives 5.
    return max <= min ? min : Random::Rules().Range(min, max - 1);
}

float Util::RandomRange(float min, float max)
{
    return Random::Rules().Range(min, max);
}

std::string Util::GetFilePath(std::string_view filename)
{
    // An absolute `filename` would replace the folder, so pass a relative one.
    return (Folders::Data().parent_path() / filename).string();
}

std::string Util::GetFileStreamingAssetsPath(std::string_view fileName)
{
    return (std::filesystem::path{"jar:file://" + Resources::Root() + "!/assets/"} / fileName).string();
}

} // namespace velmora
