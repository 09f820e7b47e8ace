/*
 * Sends requests to a loopback server whose routes answer well, slowly, too long or not to the
 * end, and checks what the caller gets. Transfers run in the background, but their results and
 * callbacks are handed over when a frame begins or Poll is called, so the tests first wait for the
 * network and then take that step. Further tests cover callbacks, coroutines, the rule for allowed
 * addresses and the check of certificates.
 */
#include "platform/Http.h"

#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <openssl/x509.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using httplib::Request;
using httplib::Response;

class HttpTest : public EngineTest {
protected:
    HttpTest()
    {
        server.Post("/form", [](const Request& in, Response& out) {
            out.body = in.get_param_value("a b") + "|" + in.get_param_value("zip");
        });
        // The three values are joined without a separator, so JSON with id 7 comes back as
        // "application/json7{}".
        server.Post("/echo", [](const Request& in, Response& out) {
            out.body = in.get_header_value("Content-Type") + in.get_header_value("X-Id") + in.body;
        });
        server.Get("/file", [](const Request&, Response& out) { out.body = kFile; });
        server.Get("/away", [](const Request&, Response& out) { out.set_redirect("file:///etc/hostname"); });
        // Blocks a thread of the server until the fixture's destructor fulfils the promise.
        server.Get("/stall", [this](const Request&, Response&) { released.wait(); });
        server.Get("/cut", [](const Request&, Response& out) {
            // Announces 100 bytes, sends 4 and reports failure, which ends the connection in the
            // middle of the body.
            out.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write("half", 4);
                return false;
            });
        });
        // One byte at a time, each well within the time-out, for a second.
        server.Get("/trickle", [](const Request&, Response& out) {
            out.set_content_provider(kTrickled, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds{50});
                return sink.write(" ", 1);
            });
        });
        server.Get("/long", [](const Request&, Response& out) { out.body = std::string(kLong, '['); });
        // Sent in chunks and so without a length in the header: a client can notice the excess
        // only by counting what arrives.
        server.Get("/long-unannounced", [](const Request&, Response& out) {
            out.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                // 64 KiB at a time; 64 such chunks make exactly the 4 MiB of kLong, so both long
                // routes have the same size.
                const std::string chunk(std::size_t{1} << 16, '[');
                if (offset >= kLong)
                    sink.done();
                return offset >= kLong || sink.write(chunk.data(), chunk.size());
            });
        });
        host = server.Start();
    }

    // The body of a destructor runs before the members are destroyed, so a handler waiting in
    // /stall is freed before the server goes.
    ~HttpTest() override { release.set_value(); }

    // Performs one request from start to end. After AwaitAll the network's work is over, yet the
    // transfer counts as done only from the next frame on, and both sides of that step are
    // checked.
    static HttpResponse Fetch(HttpRequest request)
    {
        const HttpTransfer transfer = Http::Send(std::move(request));
        Http::AwaitAll();
        EXPECT_FALSE(transfer.IsDone()) << "nothing ends before the next frame";
        Platform::BeginFrame();
        EXPECT_TRUE(transfer.IsDone());
        return transfer.Response();
    }

    // Zero bytes in front of the text show up any code that treats a body as a C string.
    static inline const std::string kFile = std::string(300'000, '\0') + "end";
    static constexpr std::size_t kTrickled = 20;
    static constexpr std::size_t kLong = std::size_t{4} << 20;
    // Must stay above the future, whose initialiser calls it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future();
    LoopbackServer server;
    std::string host;
};

TEST_F(HttpTest, PeerReadsFormsJsonAndHeadersAsSent)
{
    // The value holds the signs that separate or escape form fields; a bare plus, for instance,
    // would be read as a space.
    EXPECT_EQ(Fetch(HttpRequest::Form(host + "/form", {{"a b", "1+1=2&자두%"}, {"zip", "0"}})).body, "1+1=2&자두%|0");

    HttpRequest json = HttpRequest::Json(host + "/echo", "{}");
    json.headers.emplace_back("X-Id", "7");
    EXPECT_EQ(Fetch(json).body, "application/json7{}");
    // A line break in a value would begin a header of its own, so the whole request has to fail.
    json.headers.emplace_back("X-Other", "1\r\nX-Smuggled: 2");
    EXPECT_FALSE(Fetch(json).Arrived());
}

TEST_F(HttpTest, DownloadReplacesItsFileOnlyWhenWhole)
{
    const auto file = Folders::Data() / "images/room.png";
    EXPECT_TRUE(Fetch(HttpRequest::Download(host + "/file", file)).Succeeded());
    // The next two transfers aim at the file just written. The later read must still find the
    // first content, not the 4 bytes of the broken reply or the page of the 404.
    EXPECT_FALSE(Fetch(HttpRequest::Download(host + "/cut", file)).Arrived());
    EXPECT_EQ(Fetch(HttpRequest::Download(host + "/missing", file)).status, 404);
    EXPECT_TRUE(Files::Read(file) == kFile);
    // room.png is a file, so nothing can be stored below it; the failure to write must show in the
    // response.
    EXPECT_FALSE(Fetch(HttpRequest::Download(host + "/file", file / "below-a-file")).Succeeded());
}

TEST_F(HttpTest, BrokenTransfersEndWithoutAReply)
{
    // The temporary server is gone at the end of this statement, which leaves an address where
    // nobody listens.
    const std::string refusing = LoopbackServer{}.Start();
    for (const std::string& url :
         {std::string{}, std::string{"game/resume"}, refusing, host + "/cut", host + "/away"}) {
        const HttpResponse response = Fetch(HttpRequest::Get(url));
        EXPECT_FALSE(response.Arrived()) << url;
        // The route /cut did deliver 4 bytes, but a broken transfer must not show them.
        EXPECT_EQ(response.body, "") << url;
    }
    EXPECT_EQ(Fetch({.url = host + "/stall", .timeoutSeconds = 0.05f}).error, "The transfer timed out");
}

TEST_F(HttpTest, APeerThatTricklesIsGivenUpAtTheDeadline)
{
    // A byte each 50 ms stays far below the time-out of 0.5 s, but all 20 take about a second,
    // beyond the deadline of 0.4 s. The second request has no such deadline set and gets the whole
    // body.
    EXPECT_EQ(Fetch({.url = host + "/trickle", .timeoutSeconds = 0.5f, .deadlineSeconds = 0.4f}).error,
              "The transfer took too long");
    EXPECT_EQ(Fetch({.url = host + "/trickle", .timeoutSeconds = 0.5f}).body, std::string(kTrickled, ' '));
}

TEST_F(HttpTest, ABodyLongerThanAllowedFailsTheTransfer)
{
    for (const char* path : {"/long", "/long-unannounced"}) {
        // The limit itself is still allowed: with one byte less than the body the transfer fails
        // and shows no content, with exactly its size it succeeds.
        const HttpResponse refused = Fetch({.url = host + path, .largestBody = kLong - 1});
        EXPECT_EQ(refused.error, "The reply is longer than allowed") << path;
        EXPECT_EQ(refused.body, "") << path;
        EXPECT_EQ(Fetch({.url = host + path, .largestBody = kLong}).body.size(), kLong) << path;
    }
}

TEST_F(HttpTest, ForcedOfflineSendsNothingAndIsAnnounced)
{
    std::vector<NetStatus> heard;
    const int key = Reachability::Subscribe([&](NetStatus status) { heard.push_back(status); });
    EXPECT_TRUE(Fetch(HttpRequest::Get(host + "/file")).Succeeded());
    Settings::Current().offline = true;
    EXPECT_FALSE(Fetch(HttpRequest::Get(host + "/file")).Arrived());
    Settings::Current() = {};
    Reachability::Unsubscribe(key);
    // Two notices in all: one for the first success, one for the request made offline. Putting the
    // settings back while still subscribed adds none.
    EXPECT_EQ(heard, (std::vector{NetStatus::NetVerified, NetStatus::Offline}));
}

TEST_F(HttpTest, CallbacksSkipDeadOwnersAndCancelledTransfers)
{
    const Ref<GameObject> living = GameObject::Create();
    const Ref<GameObject> dying = GameObject::Create();
    std::string heard;
    const auto note = [&heard](const char* text) { return [&heard, text](const HttpResponse&) { heard += text; }; };
    Http::Send(HttpRequest::Get(host + "/file"), {dying, note("dead ")});
    Http::Send(HttpRequest::Get(host + "/stall"), {living, note("cancelled ")}).Cancel();
    // The inner request has no address, but its callback still waits for a later Poll and does not
    // run inside this one. That is why "second" is missing after the first Poll.
    Http::Send(HttpRequest::Get(host + "/file"), {living, [&](const HttpResponse&) {
                                                      heard += "first ";
                                                      Http::Send({}, {living, note("second")});
                                                  }});
    // The owner is destroyed after sending but before the reply is handed over, so "dead " must
    // not appear.
    DestroyNow(dying);

    Http::AwaitAll();
    Http::Poll();
    EXPECT_EQ(heard, "first ");
    Http::Poll();
    EXPECT_EQ(heard, "first second");
}

// The address is taken by value because the coroutine goes on after the caller's temporary is
// gone. The status pointer must stay valid until the routine ends.
Routine ReadStatus(std::string url, int* status)
{
    const HttpResponse reply = co_await Http::Send(HttpRequest::Get(url));
    *status = reply.status;
}

TEST_F(HttpTest, RoutineAwaitsAReply)
{
    int status = 0;
    GameObject::Create()->GetTransform().StartRoutine(ReadStatus(host + "/file", &status));
    // The routine is suspended at its co_await, so nothing is written yet. It takes the end of the
    // transfer, a Poll and then a frame to resume it.
    EXPECT_EQ(status, 0);
    Http::AwaitAll();
    Http::Poll();
    RunFrames();
    EXPECT_EQ(status, 200);
}

TEST(HttpAddress, PlainHttpIsForLoopbackOnly)
{
    for (const char* url : {"https://example.org/a", "http://127.0.0.1:80/a", "http://localhost/", "http://[::1]:9/"})
        EXPECT_TRUE(Http::IsAllowedUrl(url)) << url;
    // Among the refused ones are host names that merely begin with the loopback address, one that
    // has it as the user name before the @, a private network address, other schemes, and
    // addresses with a missing host or a wrong number of slashes.
    for (const char* url : {"http://example.org/", "http://127.0.0.1.example.org/", "http://127.0.0.1@example.org/",
                            "http://10.0.0.1/", "file:///etc/hostname", "ftp://127.0.0.1/", "example.org",
                            "https:///etc/passwd/", "https:/example.org/", "http:///127.0.0.1/"})
        EXPECT_FALSE(Http::IsAllowedUrl(url)) << url;
}

#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
TEST(HttpAddress, SelfSignedCertificateIsRefused)
{
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
    const std::unique_ptr<X509, decltype(&X509_free)> certificate{X509_new(), X509_free};
    // Valid from a minute ago for about an hour, so that the dates are no reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // Signed with its own key, so no known authority vouches for it.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    httplib::SSLServer server{certificate.get(), key.get()};
    const int port = server.bind_to_any_port("127.0.0.1");
    const std::jthread listener{[&server] { server.listen_after_bind(); }};
    // The port is bound already, but the test waits for the loop to run, so that the later stop()
    // does not come before it.
    while (!server.is_running())
        std::this_thread::yield();

    const HttpTransfer transfer = Http::Send(HttpRequest::Get("https://127.0.0.1:" + std::to_string(port)));
    Http::AwaitAll();
    Http::Poll();
    // Ends the listening loop; the thread's destructor joins and would otherwise wait forever.
    server.stop();
    // The error has to name the certificate, so that a plain connection failure does not pass for
    // a refusal.
    EXPECT_NE(transfer.Response().error.find("certificate"), std::string::npos) << transfer.Response().error;
}
#endif

} // namespace
