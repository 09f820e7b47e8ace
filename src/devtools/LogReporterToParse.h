#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>

// One crash report, as the crash store keeps it. Every field is text, and they are written in this order.
struct LogJson {
    std::string AppName;
    std::string AppVersion;
    std::string CCID;
    std::string Device;
    std::string DeviceUniqueKey;
    std::string ExceptionLog;
    std::string OS;
    std::string UID;
    std::string UserName;

    // ASCII only: anything else is written as a \u escape.
    std::string ToJson() const;
};

// Sends every exception that reaches the log to the crash store, as one record, and ignores the reply. The store's
// address, application id and key are settings, never content; with no address, nothing is sent. There is one, which
// outlives scene changes.
class LogReporterToParse final : public Component {
public:
    // Makes the one reporter, on an object of its own named "LogReport", when there is none.
    static LogReporterToParse* instance();

    void OnCreate() override;
    void OnDestroy() override;

    void SetUserInfo(std::string uid, std::string userName);
    void SetUserInfo_Guest(std::string ccid);
    // Only an exception is sent: the first word of its report is the log type's name.
    void CaptureLog(std::string_view condition, std::string_view stacktrace, LogType type);
    void CreateObject() {}
    void SomethingReallyBadHappened() {}

    std::map<std::string, std::string> headers;
    LogJson logJson;
    std::string parseAPIKey;
    std::string parseAppID;
    std::string postURL;

private:
    void Send();

    static inline Ref<LogReporterToParse> s_instance;
    int listenerKey = 0;
};
