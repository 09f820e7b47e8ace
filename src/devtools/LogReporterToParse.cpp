/*
 * Turns each exception that reaches the log into a JSON record and posts it. Creation reads the
 * address and keys from the settings, fills in the parts of the record that describe the app and
 * the device, and only then subscribes to the log. The user's details arrive separately through
 * the two setters. Each exception replaces just the exception text in the shared record, and the
 * whole record is then written out and sent.
 */
#include "devtools/LogReporterToParse.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "shell/GlobalSetting.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

REGISTER_COMPONENT(LogReporterToParse);

namespace {

constexpr std::string_view kProductName = "Plum Vista";
constexpr std::string_view kReportPath = "/1/classes/CrashReport";

} // namespace

std::string LogJson::ToJson() const
{
    // An ordered_json keeps the order of insertion, so the order of these assignments is the order
    // in the written record.
    nlohmann::ordered_json record;
    record["AppName"] = AppName;
    record["AppVersion"] = AppVersion;
    record["CCID"] = CCID;
    record["Device"] = Device;
    record["DeviceUniqueKey"] = DeviceUniqueKey;
    record["ExceptionLog"] = ExceptionLog;
    record["OS"] = OS;
    record["UID"] = UID;
    record["UserName"] = UserName;
    // An exception's text may hold broken UTF-8, which must not stop its report.
    return record.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

LogReporterToParse* LogReporterToParse::instance()
{
    if (!s_instance)
        s_instance = GameObject::Create("LogReport")->AddComponent<LogReporterToParse>();
    return s_instance.operator->();
}

void LogReporterToParse::OnCreate()
{
    // Set here as well as in instance(), so a reporter created in another way is also the one that
    // instance() returns.
    s_instance = this;
    const Settings& settings = Settings::Current();
    parseAppID = settings.crashReportAppId;
    parseAPIKey = settings.crashReportApiKey;
    postURL = Settings::Url(settings.crashReportHost, kReportPath);
    headers = {{"X-Parse-Application-Id", parseAppID},
               {"X-Parse-REST-API-Key", parseAPIKey},
               {"Content-Type", "application/json"}};

    // The reporter may start before the first scene reads the version.
    GlobalSetting::LoadConfigData();
    logJson.AppName = kProductName;
    logJson.DeviceUniqueKey = PlayerDataManager::GetDeviceID();
    logJson.AppVersion = GlobalSetting::ConfigData.AppVersion;
    logJson.Device = Device::Model() + ":" + Device::Name();
    logJson.OS = Device::OperatingSystem();

    // Comes last, so the record and the address are complete before the first exception can
    // arrive. The key is kept for OnDestroy.
    listenerKey = Log::Subscribe(
        [self = Ref<LogReporterToParse>{this}](LogType type, std::string_view message, std::string_view where) {
            if (self)
                self->CaptureLog(message, where, type);
        });
}

void LogReporterToParse::OnDestroy()
{
    Log::Unsubscribe(listenerKey);
}

void LogReporterToParse::SetUserInfo(std::string uid, std::string userName)
{
    logJson.UID = std::move(uid);
    logJson.UserName = std::move(userName);
}

void LogReporterToParse::SetUserInfo_Guest(std::string ccid)
{
    // Touches only the CCID; a UID and user name set earlier stay in the record.
    logJson.CCID = std::move(ccid);
}

void LogReporterToParse::CaptureLog(std::string_view condition, std::string_view stacktrace, LogType type)
{
    if (type != LogType::Exception)
        return;
    // A message "Bad index" gives the line "Exception Bad index", with the stack trace from the
    // next line on.
    logJson.ExceptionLog = fmt::format("Exception {}\n{}", condition, stacktrace);
    Send();
}

// The body is read now, so a later exception does not change a report on its way. A failed send is dropped.
void LogReporterToParse::Send()
{
    if (postURL.empty())
        return;
    HttpRequest request = HttpRequest::Json(postURL, logJson.ToJson());
    // The request is already built as JSON, so the map's Content-Type is passed over and only the
    // store's own headers are added.
    for (const auto& [name, value] : headers)
        if (name != "Content-Type")
            request.headers.emplace_back(name, value);
    Http::Send(std::move(request));
}
