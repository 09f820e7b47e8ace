#pragma once

#include <mutex>
#include <string>

// One command on its way to a server and back. NetworkManager owns it from the push to its completion.
class WebCommandBase {
public:
    // Seconds that connecting, or a stall, may last.
    static inline float DefaultTimeout = 10.f;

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
