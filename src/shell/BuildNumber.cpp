/*
 * Reads the build's texts from resources and keeps each in a static string, where an empty string
 * means not loaded yet.
 */
#include "shell/BuildNumber.h"

#include "shell/Utils.h"

namespace {

const std::string& CachedBuildText(std::string& cache, std::string_view resource)
{
    if (cache.empty()) {
        cache = Utils::GetResourcesStringFile(resource);
        std::erase(cache, '\r');
        constexpr std::string_view kEscapedLineFeed = "\\n";
        // Removes the two characters backslash and n where they are written out; real line feeds
        // stay.
        for (auto at = cache.find(kEscapedLineFeed); at != std::string::npos; at = cache.find(kEscapedLineFeed, at))
            cache.erase(at, kEscapedLineFeed.size());
    }
    return cache;
}

} // namespace

const std::string& BuildNumber::GetJenkinsBuildVersion()
{
    return CachedBuildText(jenkinsBuildVersion, "buildversion");
}

const std::string& BuildNumber::GetGitLashHash()
{
    return CachedBuildText(gitLastHash, "gitlasthash");
}

const std::string& BuildNumber::GetSVNRevision()
{
    if (svnVersion.empty()) {
        // Only the first line counts: "Last Changed Rev: 1234" gives "1234", and a line without
        // the label leaves svnVersion empty.
        constexpr std::string_view kLabel = "Last Changed Rev: ";
        std::string line = Utils::GetResourcesStringFile("revision");
        line = line.substr(0, line.find('\n'));
        std::erase(line, '\r');
        if (const auto at = line.find(kLabel); at != std::string::npos)
            svnVersion = line.substr(at + kLabel.size());
    }
    return svnVersion;
}
