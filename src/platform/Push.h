#pragma once

#include <map>
#include <string>

// The push service's tags, by which messages are aimed at players. The `push` setting chooses the form: the
// simulated one keeps the tags for this run and sends them nowhere, the absent one drops them.
class Push final {
public:
    static void SendTag(const std::string& key, const std::string& value);
    // The tags held by the simulated form.
    static const std::map<std::string, std::string>& Tags();
    static void Reset();
};
