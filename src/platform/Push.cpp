#include "platform/Push.h"

#include "platform/Settings.h"

namespace {

std::map<std::string, std::string>& Kept()
{
    static std::map<std::string, std::string> tags;
    return tags;
}

} // namespace

void Push::SendTag(const std::string& key, const std::string& value)
{
    if (Settings::Current().push == ServiceMode::Simulated)
        Kept()[key] = value;
}

const std::map<std::string, std::string>& Push::Tags()
{
    return Kept();
}

void Push::Reset()
{
    Kept().clear();
}
