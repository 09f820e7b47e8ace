#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Named texts in order: the fields of a form, or headers.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// What to send. One with a body is a POST.
struct HttpRequest {
    static HttpRequest Get(std::string url);
    static HttpRequest Form(std::string url, const HttpFields& fields);
    static HttpRequest Json(std::string url, std::string json);
    // A GET whose body replaces the file, but only when it arrives whole and with a 2xx status.
    static HttpRequest Download(std::string url, std::filesystem::path file);

    // Percent-encodes a value for a query or a form.
    static std::string Escape(std::string_view text);

    std::string url;
    HttpFields headers;
    std::optional<std::string> body;
    std::filesystem::path saveAs;
    // The longest that connecting, or any silence after it, may last, in real time.
    float timeoutSeconds = 10.f;
    // The longest that the whole transfer may last, in real time, so that a peer that trickles its reply a byte at a
    // time is given up as one that is silent. Enough for an episode bundle on a slow line; commands ask for less.
    float deadlineSeconds = 120.f;
    // A longer body ends the transfer as a failure, before it is all held in memory.
    std::size_t largestBody = std::size_t{256} << 20;
};

// How a transfer ended.
struct HttpResponse {
    // A whole reply came, of whatever status.
    bool Arrived() const { return error.empty(); }
    bool Succeeded() const { return Arrived() && status / 100 == 2; }

    // Why there is no reply. It never quotes the address, which may hold a key.
    std::string error;
    int status = 0;
    std::string body;
};
