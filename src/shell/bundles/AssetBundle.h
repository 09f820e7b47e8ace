#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The data of one episode, read from its bundle: a zip of named files such as the room's pictures and layout.
class AssetBundle final {
public:
    // Empty when the bytes are not a readable zip.
    static std::shared_ptr<AssetBundle> FromZip(std::string name, std::string_view bytes);

    const std::string& Name() const { return name; }
    bool Contains(std::string_view entry) const;
    // Empty when the bundle has no such file.
    std::optional<std::string> Read(std::string_view entry) const;
    const std::map<std::string, std::string, std::less<>>& Entries() const { return entries; }

private:
    std::string name;
    std::map<std::string, std::string, std::less<>> entries;
};
