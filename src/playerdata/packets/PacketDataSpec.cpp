/*
 * Lists the columns of the option, episode and dialog rows and ties the rows to the JSON library.
 * Each Describe serves both the server's replies and the table caches, so a renamed field affects
 * both. The to_json and from_json pairs are what the library finds by argument type, which lets it
 * convert a whole vector of rows without further code.
 */
#include "playerdata/packets/PacketDataSpec.h"

#include "playerdata/packets/PacketJson.h"

#include <nlohmann/json.hpp>

// No base call is needed in these rows, since the root record's Describe lists nothing.
void PacketDataOption::Describe(PacketFields& fields)
{
    fields.Field("option_id", option_id);
    fields.Field("option_value", option_value);
}

void PacketDataSpecEpisode::Describe(PacketFields& fields)
{
    fields.Field("episode", episode);
    fields.Field("title", title);
    fields.Field("city", city);
    fields.Field("description", description);
    fields.Field("client_name", client_name);
    fields.Field("client_1", client_1);
    fields.Field("client_2", client_2);
    fields.Field("sound_id", sound_id);
    fields.Field("episode_bundle_id", episode_bundle_id);
    // The translations of description go under the shorter prefix "desc_", unlike those of title
    // and city, which keep the full name.
    fields.Field("title_ko", title_ko);
    fields.Field("title_ja", title_ja);
    fields.Field("title_de", title_de);
    fields.Field("title_es", title_es);
    fields.Field("title_it", title_it);
    fields.Field("title_pt", title_pt);
    fields.Field("title_fr", title_fr);
    fields.Field("city_ko", city_ko);
    fields.Field("city_ja", city_ja);
    fields.Field("city_de", city_de);
    fields.Field("city_es", city_es);
    fields.Field("city_it", city_it);
    fields.Field("city_pt", city_pt);
    fields.Field("city_fr", city_fr);
    fields.Field("desc_ko", desc_ko);
    fields.Field("desc_ja", desc_ja);
    fields.Field("desc_de", desc_de);
    fields.Field("desc_es", desc_es);
    fields.Field("desc_it", desc_it);
    fields.Field("desc_pt", desc_pt);
    fields.Field("desc_fr", desc_fr);
}

// English has a column of its own here, whereas the episode row has no "_en" columns beside its
// unsuffixed texts.
void PacketDataSpecDialog::Describe(PacketFields& fields)
{
    fields.Field("id", id);
    fields.Field("episode", episode);
    fields.Field("object_idx", object_idx);
    fields.Field("sequence", sequence);
    fields.Field("talker", talker);
    fields.Field("expression", expression);
    fields.Field("position", position);
    fields.Field("sound", sound);
    fields.Field("ko", ko);
    fields.Field("en", en);
    fields.Field("ja", ja);
    fields.Field("de", de);
    fields.Field("es", es);
    fields.Field("it", it);
    fields.Field("pt", pt);
    fields.Field("fr", fr);
}

void to_json(nlohmann::json& json, const PacketDataOption& row)
{
    json = PacketJson::ToJson(row);
}

// Fills the row in place, so a field whose member is missing keeps what it held. A newly made row
// then shows its defaults, but a reused one would keep values from its previous contents.
void from_json(const nlohmann::json& json, PacketDataOption& row)
{
    PacketJson::FromJson(json, row, false);
}

void to_json(nlohmann::json& json, const PacketDataSpecEpisode& row)
{
    json = PacketJson::ToJson(row);
}

void from_json(const nlohmann::json& json, PacketDataSpecEpisode& row)
{
    PacketJson::FromJson(json, row, false);
}

void to_json(nlohmann::json& json, const PacketDataSpecDialog& row)
{
    json = PacketJson::ToJson(row);
}

// As with the other rows, an absent sequence in a new row reads as 0.
void from_json(const nlohmann::json& json, PacketDataSpecDialog& row)
{
    PacketJson::FromJson(json, row, false);
}
