/*
 * Converts packet records to JSON and back through one visitor. A record's Describe names its
 * members to a PacketFields, which is a Writer on the way out and a Reader on the way in, so a
 * single Describe fixes the form for both directions. Nested records recurse through ToJson and
 * FromJson, and each nested Reader's verdict is handed up to its parent. The public Read and Write
 * add the text step, parsing and dumping, around that walk.
 */
#include "playerdata/packets/PacketJson.h"

#include "leveldata/records/PacketGameLevelData.h"
#include "leveldata/records/PacketGameMapData.h"
#include "playerdata/packets/PacketBase.h"
#include "services/social/FacebookUserData.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace {

using nlohmann::json;

// Fills a JSON object that the caller owns; the reference must stay valid for as long as the
// Writer is used.
class Writer final : public PacketFields {
public:
    explicit Writer(json& out) : out(out) {}

    void Field(std::string_view name, int& value) override { Member(name) = value; }
    void Field(std::string_view name, std::string& value) override { Member(name) = value; }
    void Field(std::string_view name, std::optional<std::string>& value) override
    {
        Member(name) = value ? json(*value) : json(nullptr);
    }
    void Field(std::string_view name, PacketBase& record) override { Member(name) = PacketJson::ToJson(record); }
    void Field(std::string_view name, FacebookUserData& record) override
    {
        // Starting from an object gives {} even if no member follows; the reference lets the
        // lambda fill it in place.
        json& member = Member(name) = json::object();
        FacebookUserData::ForEachMember(record, [&member](const std::string& key, const auto& field) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::optional<std::string>>)
                member[key] = field ? json(*field) : json(nullptr);
            else
                member[key] = field;
        });
    }
    void Field(std::string_view name, std::vector<PacketGameLevelData>& rows) override { Member(name) = rows; }
    void Field(std::string_view name, std::vector<PacketGameMapData>& rows) override { Member(name) = rows; }

protected:
    void OptionalRecord(std::string_view name, PacketBase* present, const std::function<PacketBase&()>& /*make*/,
                        const std::function<void()>& /*clear*/) override
    {
        // Null here is what Reader::Find counts as not sent, so an absent record survives a round
        // trip.
        Member(name) = present ? PacketJson::ToJson(*present) : json(nullptr);
    }

    void RecordList(std::string_view name, std::size_t size, const std::function<void(std::size_t)>& /*resize*/,
                    const std::function<PacketBase&(std::size_t)>& at) override
    {
        // Set to an array first, so that an empty list is written as [] and not as null.
        json& list = Member(name) = json::array();
        for (std::size_t i = 0; i < size; ++i)
            list.push_back(PacketJson::ToJson(at(i)));
    }

private:
    // Indexing creates the member when it is new; a name described twice keeps the last value.
    json& Member(std::string_view name) { return out[std::string{name}]; }

    json& out;
};

// Reading goes on after a misfit, and `fits` remembers it. Strictness itself only decides whether
// a misfitting optional record is cleared; what a false verdict means is left to the caller of
// FromJson.
class Reader final : public PacketFields {
public:
    Reader(const json& in, bool strict) : in(in), strict(strict) {}

    bool Fits() const { return fits; }

    void Field(std::string_view name, int& value) override
    {
        if (const json* member = Find(name))
            Take(ReadInt(*member, value));
    }
    void Field(std::string_view name, std::string& value) override
    {
        // Take runs only for a member that was found, so an absent one leaves the verdict alone,
        // while a wrong type lowers it and keeps the old value.
        if (const json* member = Find(name); member && Take(member->is_string()))
            value = member->get<std::string>();
    }
    void Field(std::string_view name, std::optional<std::string>& value) override
    {
        if (const json* member = Find(name); member && Take(member->is_string()))
            value = member->get<std::string>();
    }
    void Field(std::string_view name, PacketBase& record) override
    {
        if (const json* member = Find(name))
            Take(PacketJson::FromJson(*member, record, strict));
    }
    void Field(std::string_view name, FacebookUserData& record) override
    {
        const json* member = Find(name);
        if (!member || !Take(member->is_object()))
            return;
        // The inner reader keeps a verdict of its own, which must be passed to Take afterwards or
        // a misfit inside the user data would go unnoticed.
        Reader inner{*member, strict};
        FacebookUserData::ForEachMember(record,
                                        [&inner](const std::string& key, auto& field) { inner.Field(key, field); });
        Take(inner.Fits());
    }
    void Field(std::string_view name, std::vector<PacketGameLevelData>& rows) override { ReadRows(name, rows); }
    void Field(std::string_view name, std::vector<PacketGameMapData>& rows) override { ReadRows(name, rows); }

protected:
    void OptionalRecord(std::string_view name, PacketBase* /*present*/, const std::function<PacketBase&()>& make,
                        const std::function<void()>& clear) override
    {
        const json* member = Find(name);
        if (!member)
            return;
        // The record has to be made before it can be read, so on a misfit it is already partly
        // filled: strict reading clears it again, lenient reading keeps what did fit.
        if (!Take(PacketJson::FromJson(*member, make(), strict)) && strict)
            clear();
    }

    void RecordList(std::string_view name, std::size_t /*size*/, const std::function<void(std::size_t)>& resize,
                    const std::function<PacketBase&(std::size_t)>& at) override
    {
        const json* member = Find(name);
        if (!member || !Take(member->is_array()))
            return;
        // The list must have its new length before at(i) is used. Elements do not go through Find,
        // so a null element is a misfit here and not an absence.
        resize(member->size());
        for (std::size_t i = 0; i < member->size(); ++i)
            Take(PacketJson::FromJson((*member)[i], at(i), strict));
    }

private:
    static bool ReadInt(const json& member, int& value)
    {
        if (member.is_number_integer()) {
            // Parsed numbers above the signed 64-bit range wrap in this conversion:
            // 18446744073709551615 becomes -1, which would pass the range check below. The
            // unsigned comparison refuses it first. A number such as 3.0 is no integer and is
            // refused as well.
            const auto number = member.get<std::int64_t>();
            if (member.is_number_unsigned() && member.get<std::uint64_t>() > std::numeric_limits<int>::max())
                return false;
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
                return false;
            value = static_cast<int>(number);
            return true;
        }
        return false;
    }

    template <class Row>
    void ReadRows(std::string_view name, std::vector<Row>& rows)
    {
        const json* member = Find(name);
        if (!member || !Take(member->is_array()))
            return;
        // Cleared only once the member is known to be an array, so a wrong type keeps the old
        // rows. Entries that are no objects are skipped: of three entries with a bad one in the
        // middle, two rows remain and the verdict falls.
        rows.clear();
        for (const json& row : *member)
            if (Take(row.is_object()))
                rows.push_back(row.get<Row>());
    }

    // Absent and null members count as not sent.
    const json* Find(std::string_view name) const
    {
        const auto found = in.find(name);
        return found == in.end() || found->is_null() ? nullptr : &*found;
    }

    // Returns the fit of this one member, not the running verdict, so that good members after a
    // bad one are still read.
    bool Take(bool fitting)
    {
        fits = fits && fitting;
        return fitting;
    }

    const json& in;
    bool strict;
    bool fits = true;
};

} // namespace

std::string PacketJson::Write(const PacketBase& record)
{
    // Text that is not UTF-8 is mended rather than refused, so that a request always goes out.
    return ToJson(record).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool PacketJson::Read(std::string_view text, PacketBase& record)
{
    // With exceptions turned off, broken text comes back as a discarded value, which is checked
    // before the record is touched.
    const json parsed = json::parse(text, nullptr, false);
    return !parsed.is_discarded() && FromJson(parsed, record, true);
}

json PacketJson::ToJson(const PacketBase& record)
{
    json out = json::object();
    Writer writer{out};
    // Describe serves reading and writing alike; the writer only reads the fields.
    const_cast<PacketBase&>(record).Describe(writer); // NOLINT(cppcoreguidelines-pro-type-const-cast)
    return out;
}

bool PacketJson::FromJson(const json& json, PacketBase& record, bool strict)
{
    // Refused before Describe runs, so the record stays exactly as it was.
    if (!json.is_object())
        return false;
    Reader reader{json, strict};
    record.Describe(reader);
    return reader.Fits();
}
