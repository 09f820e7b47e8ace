#include "pack/Step.h"
#include "pack/Steps.h"

#include <nlohmann/json.hpp>

namespace {

// Git's answer about the sources, or the fallback for a copy that has no history or a machine that has no git.
std::string AskGit(const Pack& pack, std::vector<std::string> arguments, const std::string& fallback)
{
    arguments.insert(arguments.begin(), {"git", "--git-dir", (pack.Source() / "../.git").string()});
    try {
        const std::string answer = Pack::RunTool(arguments);
        return answer.substr(0, answer.find('\n'));
    } catch (const std::runtime_error&) {
        return fallback;
    }
}

} // namespace

void PackBuildTexts(Pack& pack)
{
    const std::string commitCount = AskGit(pack, {"rev-list", "--count", "HEAD"}, "0");
    pack.Write("resources/config.json.android", nlohmann::json{{"AppVersion", PLUM_VERSION}}.dump());
    // The game shows these two as they stand, so they end without a line feed.
    pack.Write("resources/buildversion", commitCount);
    pack.Write("resources/gitlasthash", AskGit(pack, {"rev-parse", "--short=7", "HEAD"}, "local"));
    pack.Write("resources/revision", "Last Changed Rev: " + commitCount + "\n");
}
