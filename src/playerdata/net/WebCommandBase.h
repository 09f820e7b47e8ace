#pragma once

#include <cstddef>
#include <mutex>
#include <string>

// One command on its way to a server and back. NetworkManager owns it from the push to its completion.
class WebCommandBase {
public:
    // Seconds that connecting, or a stall, may last.
    static inline float DefaultTimeout = 10.f;
    // Seconds that the whole exchange may last, so that a peer that trickles its reply is given up as one that
    // stalls. A reply of every table at once takes a fraction of it on a slow line.
    static inline float DefaultDeadline = 30.f;
    // The longest reply, unpacked. Every table of the game server at once comes to about 300 KB, and this leaves room
    // for some 25 times as many levels. A longer reply counts as a failed transfer, so that no frame stalls parsing it.
    static constexpr std::size_t kLargestReply = std::size_t{8} << 20;

    virtual ~WebCommandBase() = default;

    // Writes RequestString.
    virtual void Pack() {}
    // Reads the stored reply.
    virtual void UnPack(bool /*compressed*/) {}
    virtual void Complete() {}

    int CommandKey = -1;
    bool IsRetComressed = false;
    // Raw JSON rather than form fields.
    bool requestBodyJson = false;
    std::string RequestString;
    std::string ResponseByteData;
    std::string ResponseStringData;
    float TimeOut = DefaultTimeout;
    float Deadline = DefaultDeadline;
    std::string URL;

protected:
    void MakeKey()
    {
        const std::scoped_lock lock{GenKeyLock};
        CommandKey = ++GenKey;
    }

private:
    static inline int GenKey = 0;
    static inline std::mutex GenKeyLock;
};
