/*
 * Carries one HTTP request through curl and keeps its outcome. The constructor either rejects the
 * request or connects it; the static Pump then moves all connected exchanges and sends each
 * finished one to Finish or Fail, and WatchForStall or Cancel can end one sooner. Ending and
 * reporting are separate steps: a null easy handle means ended, while isReported is set later by
 * Report, or at once by Cancel. The exchanges share one multi handle without a lock, so they
 * belong on one thread.
 */
#include "platform/HttpExchange.h"

#include "platform/Files.h"
#include "platform/Reachability.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>

namespace {

constexpr long kMostRedirects = 5;

// It lasts as long as the process, because exchanges held by other statics may outlive any static of ours.
CURLM* Multi()
{
    static CURLM* const multi = (curl_global_init(CURL_GLOBAL_DEFAULT), curl_multi_init());
    return multi;
}

// Empty when the address is malformed. The parser is the one that the transfer uses, so the two cannot disagree.
std::string PartOf(const std::string& url, CURLUPart part)
{
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed{curl_url(), curl_url_cleanup};
    char* text = nullptr;
    // With flags of 0 the parser does not guess a scheme, so "example.com/x" counts as malformed.
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), part, &text, 0) != CURLUE_OK)
        return {};
    const std::unique_ptr<char, decltype(&curl_free)> owned{text, curl_free};
    return text;
}

bool IsLoopback(const std::string& url)
{
    const std::string host = PartOf(url, CURLUPART_HOST);
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    return host == "localhost" || host == "[::1]";
}

// The parser reads "https:///etc/passwd" as the host "etc"; an address must name its host right after the scheme.
bool NamesItsHost(std::string_view url, std::string_view scheme)
{
    const std::size_t authority = scheme.size() + std::string_view{"://"}.size();
    return url.size() > authority && url.substr(scheme.size(), 3) == "://" && url[authority] != '/';
}

bool HasLineBreak(const std::pair<std::string, std::string>& header)
{
    // Connect joins name and value into one line, and a break inside either would start another
    // header.
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

curl_off_t Count(CURL* easy, CURLINFO what)
{
    curl_off_t count = 0;
    curl_easy_getinfo(easy, what, &count);
    return count;
}

} // namespace

// A rejected request has no easy handle, so it counts as ended from the start, but its callback
// does not run here: that is left to Report.
HttpExchange::HttpExchange(HttpRequest toSend, Http::OnDone onDone)
    : request(std::move(toSend)), onDone(std::move(onDone))
{
    if (request.url.empty())
        Fail("No host is set");
    else if (Reachability::Status() == NetStatus::Offline)
        Fail(Reachability::LastError());
    else if (!IsAllowedUrl(request.url))
        Fail("The address is neither https nor loopback");
    else if (std::ranges::any_of(request.headers, HasLineBreak))
        Fail("A header holds a line break");
    else
        Connect(IsLoopback(request.url));
}

bool HttpExchange::IsAllowedUrl(const std::string& url)
{
    const std::string scheme = PartOf(url, CURLUPART_SCHEME);
    if (!NamesItsHost(url, scheme))
        return false;
    return scheme == "https" || (scheme == "http" && IsLoopback(url));
}

// Sets up the easy handle and hands it to the multi handle; the transfer itself proceeds in Pump.
// curl keeps pointers to this object, the header list and the body, so all three must stay in
// place until Disconnect.
void HttpExchange::Connect(bool isLoopback)
{
    CURLM* const multi = Multi();
    easy = curl_easy_init();
    // Otherwise a large body waits a second for a go-ahead that few servers send.
    headers = curl_slist_append(headers, "Expect:");
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "PlumVista");
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
    // A body announced as too long is refused before any of it arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.largestBody));
    // Giving up on a transfer must not hold the frame until a slow name lookup returns.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    // An empty proxy name also overrides proxies set in the environment, so a loopback request
    // stays on this machine.
    if (isLoopback)
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
    // A body, even an empty one, makes this a POST. Redirects are not followed for it, so a 3xx
    // status is itself the reply. Without a body up to five redirects are followed, to https
    // alone, even when the first address was plain loopback.
    if (request.body) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        // curl does not copy these bytes, so request.body must not change while the transfer runs.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body->data());
    } else {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    }
    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
        Fail("The transfer cannot be started");
}

std::size_t HttpExchange::Receive(char* bytes, std::size_t size, std::size_t count, void* exchange)
{
    HttpExchange& self = *static_cast<HttpExchange*>(exchange);
    std::string& body = self.response.body;
    // Catches replies whose length was not announced. With a limit of 100 and 90 bytes held, 10
    // more are taken but 20 are not. Returning 0 makes curl stop with a write error, and the flag
    // lets Pump give the true reason.
    if (body.size() + size * count > self.request.largestBody) {
        self.isTooLong = true;
        return 0;
    }
    body.append(bytes, size * count);
    return size * count;
}

void HttpExchange::Pump(int waitMilliseconds)
{
    int remaining = 0;
    if (waitMilliseconds > 0)
        curl_multi_poll(Multi(), nullptr, 0, waitMilliseconds, nullptr);
    curl_multi_perform(Multi(), &remaining);
    while (const CURLMsg* message = curl_multi_info_read(Multi(), &remaining)) {
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto* const exchange = static_cast<HttpExchange*>(owner);
        // Finish and Fail remove the handle from curl, after which the message is no longer valid;
        // its result is therefore read before they run.
        if (message->data.result == CURLE_OK)
            exchange->Finish();
        else if (exchange->isTooLong || message->data.result == CURLE_FILESIZE_EXCEEDED)
            exchange->Fail("The reply is longer than allowed");
        else
            exchange->Fail(curl_easy_strerror(message->data.result));
    }
}

void HttpExchange::WatchForStall(float elapsedSeconds)
{
    if (HasEnded())
        return;
    const std::int64_t moved = Count(easy, CURLINFO_SIZE_DOWNLOAD_T) + Count(easy, CURLINFO_SIZE_UPLOAD_T);
    // exchange stores the new total and returns the previous one. If it stays at 500 bytes the
    // silence grows by the elapsed time; if it goes from 500 to 700 the silence restarts at 0. The
    // count begins at 0, so time spent connecting is silence too. takenSeconds is never reset.
    silentSeconds = std::exchange(bytesMoved, moved) == moved ? silentSeconds + elapsedSeconds : 0.f;
    takenSeconds += elapsedSeconds;
    if (silentSeconds > request.timeoutSeconds)
        Fail("The transfer timed out");
    else if (takenSeconds > request.deadlineSeconds)
        Fail("The transfer took too long");
}

float HttpExchange::Progress() const
{
    if (HasEnded())
        return response.Arrived() ? 1.f : 0.f;
    const curl_off_t size = Count(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
    // curl gives -1 for an unknown length, which the test turns into 0 and which also avoids a
    // division by zero.
    return size > 0 ? static_cast<float>(response.body.size()) / static_cast<float>(size) : 0.f;
}

void HttpExchange::Finish()
{
    long status = 0;
    // The status must be read before Disconnect destroys the handle.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    Disconnect();
    // The file is written when the reply succeeded, so an error page does not replace an earlier
    // download. If saving fails, the whole response, status included, gives way to the error.
    if (!request.saveAs.empty() && response.Succeeded() && !Files::Write(request.saveAs, response.body))
        Fail("The download cannot be saved");
}

void HttpExchange::Fail(std::string why)
{
    Disconnect();
    // Replaces the entire response, so a partly received body and any status are dropped with it.
    response = {.error = std::move(why)};
}

void HttpExchange::Disconnect()
{
    // Makes repeated calls harmless, as when Finish disconnects and then fails, or the destructor
    // follows either.
    if (HasEnded())
        return;
    curl_multi_remove_handle(Multi(), easy);
    curl_easy_cleanup(std::exchange(easy, nullptr));
    // The list is freed after the easy handle that refers to it.
    curl_slist_free_all(std::exchange(headers, nullptr));
}

void HttpExchange::Report()
{
    // Set before the callback runs, so that a Cancel from inside it returns at once and leaves the
    // response intact. Moving the callback out first means that it cannot run twice.
    isReported = true;
    std::exchange(onDone, {})(response);
}

void HttpExchange::Cancel()
{
    // Once reported, the outcome stands, and cancelling does not turn it into a failure.
    if (isReported)
        return;
    Fail("The transfer was cancelled");
    onDone = {};
    isReported = true;
}
