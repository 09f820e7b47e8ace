/*
 * Sends files over FTP through one curl multi handle that the caller drives. Upload prepares a
 * Transfer and puts it in the uploads list; no data moves until Poll or AwaitAll calls Pump. Pump
 * lets curl work, marks the transfers that curl reports as finished, then erases them from the
 * list, and erasing one releases its curl handle and its file. The handle and the list are shared
 * without a lock, so calls belong on one thread.
 */
#include "platform/FtpUploader.h"

#include "platform/Reachability.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The file is handed over in pieces of this size.
constexpr std::size_t kChunkBytes = 2048;
constexpr long kConnectSeconds = 10;
// An upload that moves less than a byte a second for this long is given up.
constexpr long kStallSeconds = 10;
constexpr int kWaitMilliseconds = 20;

CURLM* Multi()
{
    // The comma runs curl's global set-up before the multi handle is made, and the static makes
    // both happen once. The handle is not cleaned up, so transfers destroyed at exit can still be
    // removed from it.
    static CURLM* const multi = (curl_global_init(CURL_GLOBAL_DEFAULT), curl_multi_init());
    return multi;
}

// One file on its way.
class Transfer final {
public:
    Transfer() = default;
    // curl holds this object's address for reading and for finding its owner, so it must stay
    // where it is. The list therefore holds unique_ptrs, whose targets do not move when the vector
    // grows.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer()
    {
        if (!easy)
            return;
        curl_multi_remove_handle(Multi(), easy);
        curl_easy_cleanup(easy);
    }

    bool Start(const std::filesystem::path& file, const std::string& url, const std::string& username,
               const std::string& password)
    {
        std::error_code error;
        // The size is announced to curl below, so the file should not change until its upload has
        // ended.
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        stream.open(file, std::ios::binary);
        if (error || !stream)
            return false;
        easy = curl_easy_init();
        if (!easy)
            return false;
        // curl copies string options, so the caller's url, name and password need not outlive this
        // call.
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
        // The login waits for TLS, and a server that refuses it ends the upload before any credential is sent.
        curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(easy, CURLOPT_USERNAME, username.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, password.c_str());
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Transfer::Read);
        curl_easy_setopt(easy, CURLOPT_READDATA, this);
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        // Pump gets back from a finished curl handle to its Transfer through this pointer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (curl_multi_add_handle(Multi(), easy) != CURLM_OK) {
            // The handle never joined the multi handle, so it is freed here and set to null, which
            // makes the destructor skip it.
            curl_easy_cleanup(std::exchange(easy, nullptr));
            return false;
        }
        return true;
    }

    void End() { ended = true; }
    bool HasEnded() const { return ended; }

private:
    // curl calls this for the next piece. The short read at the end of the file sets eofbit and
    // failbit but not badbit, so it is no error: a 5000-byte file goes out as 2048, 2048 and 904
    // bytes, given a buffer of at least 2048. A real read error aborts the upload.
    static std::size_t Read(char* bytes, std::size_t size, std::size_t count, void* owner)
    {
        auto& stream = static_cast<Transfer*>(owner)->stream;
        stream.read(bytes, static_cast<std::streamsize>(std::min(size * count, kChunkBytes)));
        if (stream.bad())
            return CURL_READFUNC_ABORT;
        return static_cast<std::size_t>(stream.gcount());
    }

    CURL* easy = nullptr;
    std::ifstream stream;
    bool ended = false;
};

std::vector<std::unique_ptr<Transfer>> uploads;

std::string Escaped(const std::string& text)
{
    const std::unique_ptr<char, decltype(&curl_free)> escaped{
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free};
    return escaped ? escaped.get() : "";
}

// "ftp://" + server + "/" + the path, its parts escaped, with the file's name last.
std::string AddressOf(const std::string& server, const std::string& initialPath, const std::string& name)
{
    std::string url = "ftp://" + server + "/";
    std::string_view rest = initialPath;
    // Empty parts are dropped, so leading, doubled and trailing slashes do no harm: "/a//b c/"
    // with the name "x.log" gives "a/b%20c/x.log" after the server.
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string part{rest.substr(0, slash)};
        if (!part.empty())
            url += Escaped(part) + "/";
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return url + Escaped(name);
}

void Pump(int waitMilliseconds)
{
    int remaining = 0;
    // Returns early when a socket becomes ready; with a wait of 0 the frame is not held up.
    if (waitMilliseconds > 0)
        curl_multi_poll(Multi(), nullptr, 0, waitMilliseconds, nullptr);
    curl_multi_perform(Multi(), &remaining);
    while (const CURLMsg* message = curl_multi_info_read(Multi(), &remaining)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        // Success or failure, the caller hears nothing of it.
        static_cast<Transfer*>(owner)->End();
    }
    // Erasing waits until the messages are read, because removing a handle from curl invalidates
    // the message that names it.
    std::erase_if(uploads, [](const auto& upload) { return upload->HasEnded(); });
}

} // namespace

void FtpUploader::Upload(const std::string& filename, const std::string& server, const std::string& username,
                         const std::string& password, const std::string& initialPath)
{
    const std::filesystem::path file{filename};
    if (server.empty() || !file.has_filename() || Reachability::Status() == NetStatus::Offline)
        return;
    auto upload = std::make_unique<Transfer>();
    // A transfer that cannot start is destroyed on return and never enters the list.
    if (upload->Start(file, AddressOf(server, initialPath, file.filename().string()), username, password))
        uploads.push_back(std::move(upload));
}

void FtpUploader::Poll()
{
    if (!uploads.empty())
        Pump(0);
}

void FtpUploader::AwaitAll()
{
    // The connect and stall limits set in Start end an upload whose server falls silent, which
    // keeps this loop from waiting on it forever.
    while (!uploads.empty())
        Pump(kWaitMilliseconds);
}

void FtpUploader::CancelAll()
{
    // Each Transfer's destructor takes its handle out of curl, which cuts the upload off where it
    // stands.
    uploads.clear();
}

int FtpUploader::CountUnderWay()
{
    return static_cast<int>(uploads.size());
}
