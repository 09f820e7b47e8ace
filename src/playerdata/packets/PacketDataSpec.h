#pragma once

#include "playerdata/packets/PacketBase.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// The rows of the option, episode and dialog tables, as the game server sends them and the table caches keep them.

// One key of the option table.
class PacketDataOption final : public PacketBase {
public:
    void Describe(PacketFields& fields) override;

    std::string option_id;
    std::string option_value;
};

// One episode of the story, or one event episode (numbered from 10001), with its texts in every language.
class PacketDataSpecEpisode final : public PacketBase {
public:
    void Describe(PacketFields& fields) override;

    // In the player's language, or the default one where that is empty.
    std::string GetLocalizedTitle() const;
    std::string GetLocalizedCity() const;
    std::string GetLocalizedDesc() const;

    int episode = 0;
    std::string title;
    std::string city;
    std::string description;
    std::string client_name;
    std::string client_1;
    std::string client_2;
    int sound_id = 0;
    // Names the episode's asset bundle.
    int episode_bundle_id = 0;
    std::string title_ko, title_ja, title_de, title_es, title_it, title_pt, title_fr;
    std::string city_ko, city_ja, city_de, city_es, city_it, city_pt, city_fr;
    std::string desc_ko, desc_ja, desc_de, desc_es, desc_it, desc_pt, desc_fr;
};

// One line of a story dialog, shown at a step of a decoration object.
class PacketDataSpecDialog final : public PacketBase {
public:
    void Describe(PacketFields& fields) override;

    std::string GetLocalizedText(int episodeNo) const;

    int id = 0;
    int episode = 0;
    int object_idx = 0;
    int sequence = 0;
    std::string talker;
    std::string expression;
    std::string position;
    std::string sound;
    std::string ko, en, ja, de, es, it, pt, fr;
};

// As the table caches hold them: a member that is missing or of the wrong type leaves its field as it is.
void to_json(nlohmann::json& json, const PacketDataOption& row);
void from_json(const nlohmann::json& json, PacketDataOption& row);
void to_json(nlohmann::json& json, const PacketDataSpecEpisode& row);
void from_json(const nlohmann::json& json, PacketDataSpecEpisode& row);
void to_json(nlohmann::json& json, const PacketDataSpecDialog& row);
void from_json(const nlohmann::json& json, PacketDataSpecDialog& row);
