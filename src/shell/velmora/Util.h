#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Chance and paths from the shared toolbox.
class Util final {
public:
    // Stops short: at most max - 2, unless max - 1 is min.
    static int RandomRange(int min, int max);
    static float RandomRange(float min, float max);

    // The phone's forms: a path beside the data folder, and an address inside the app's package. To reach the game's
    // own files, use Folders and Resources.
    static std::string GetFilePath(std::string_view filename);
    static std::string GetFileStreamingAssetsPath(std::string_view fileName);
};

} // namespace velmora
