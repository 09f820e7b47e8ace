#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PacketBase;
struct FacebookUserData;
struct PacketGameLevelData;
struct PacketGameMapData;

// Walks the members of a record under their names on the wire, for PacketJson to write or read them. Each record
// lists its members once, in Describe, base members first.
class PacketFields {
public:
    virtual ~PacketFields() = default;

    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    // Null on the wire, and so no form field at all, while empty.
    virtual void Field(std::string_view name, std::optional<std::string>& value) = 0;
    virtual void Field(std::string_view name, PacketBase& record) = 0;
    virtual void Field(std::string_view name, FacebookUserData& record) = 0;
    virtual void Field(std::string_view name, std::vector<PacketGameLevelData>& rows) = 0;
    virtual void Field(std::string_view name, std::vector<PacketGameMapData>& rows) = 0;

    // A payload that the peer may leave out, or send as null.
    template <class Record>
    void Field(std::string_view name, std::optional<Record>& record)
    {
        OptionalRecord(
            name, record ? &*record : nullptr, [&record]() -> PacketBase& { return record.emplace(); },
            [&record] { record.reset(); });
    }

    template <class Record>
    void Field(std::string_view name, std::vector<Record>& rows)
    {
        RecordList(
            name, rows.size(), [&rows](std::size_t count) { rows.resize(count); },
            [&rows](std::size_t index) -> PacketBase& { return rows[index]; });
    }

protected:
    virtual void OptionalRecord(std::string_view name, PacketBase* present, const std::function<PacketBase&()>& make,
                                const std::function<void()>& clear) = 0;
    virtual void RecordList(std::string_view name, std::size_t size, const std::function<void(std::size_t)>& resize,
                            const std::function<PacketBase&(std::size_t)>& at) = 0;
};

// The root of every request and reply record and of the payloads inside replies.
class PacketBase {
public:
    PacketBase() = default;
    PacketBase(const PacketBase&) = default;
    PacketBase(PacketBase&&) = default;
    PacketBase& operator=(const PacketBase&) = default;
    PacketBase& operator=(PacketBase&&) = default;
    virtual ~PacketBase() = default;

    virtual void Describe(PacketFields& /*fields*/) {}
};

// What every request carries, filled when the record is made.
class ReqPacketBase : public PacketBase {
public:
    ReqPacketBase();

    void Describe(PacketFields& fields) override;

    std::string platform;
    std::string device_id;
    std::string user_version;
    // Empty when nobody is signed in.
    std::string access_token;
    // 1 would ask for a gzip stream; nothing in the game asks for one.
    int zip = 0;
};

// What every reply may carry. The game reads none of it, but keeps the text that the record was read from.
class ResPacketBase : public PacketBase {
public:
    void Describe(PacketFields& fields) override;

    int crypt_fail = 0;
    int network_result = 0;
    int order = 0;
    // Set once the reply has been read.
    std::string originalJson;
};

// The payload inside a reply, under "data". Callers judge a reply by the number error_code on the reply itself; this
// text code is the payload's own.
class PacketDataBase : public PacketBase {
public:
    static constexpr std::string_view ResultSuccess = "success";

    void Describe(PacketFields& fields) override;

    bool IsError() const { return error_code != ResultSuccess; }

    std::string error_code;
};
