#include "platform/HttpRequest.h"

#include <fmt/core.h>

HttpRequest HttpRequest::Get(std::string url)
{
    return {.url = std::move(url)};
}

HttpRequest HttpRequest::Form(std::string url, const HttpFields& fields)
{
    std::string body;
    for (const auto& [name, value] : fields)
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", Escape(name), Escape(value));
    return {.url = std::move(url),
            .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
            .body = std::move(body)};
}

HttpRequest HttpRequest::Json(std::string url, std::string json)
{
    return {.url = std::move(url), .headers = {{"Content-Type", "application/json"}}, .body = std::move(json)};
}

HttpRequest HttpRequest::Download(std::string url, std::filesystem::path file)
{
    return {.url = std::move(url), .saveAs = std::move(file)};
}

std::string HttpRequest::Escape(std::string_view text)
{
    constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string escaped;
    for (const char c : text)
        if (kUnreserved.find(c) != std::string_view::npos)
            escaped += c;
        else
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    return escaped;
}
