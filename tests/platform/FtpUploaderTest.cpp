/*
 * Runs the uploader against a small server on a loopback port that does not grant it TLS, and
 * checks that neither login nor file is sent. The server serves one client on its own thread and
 * records each byte; the test reads the record after that thread has ended. A separate test covers
 * uploads that cannot start at all.
 */
#include "platform/FtpUploader.h"

#include "platform/Files.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

namespace {

// Searched for in the recorded bytes, so it must be a text that no FTP command contains by itself.
constexpr std::string_view kPassword = "Sesame-4711";
// A safety net only: a client that never comes must not hold the test.
constexpr int kLongestWaitMilliseconds = 10000;

// An FTP server on a loopback port for one connection, which answers the request for TLS with `answer` and everything
// else with a refusal, and keeps every byte that it was sent.
class FakeFtpServer final {
public:
    // The socket is already listening when the thread starts, so a client may connect as soon as
    // the constructor returns.
    explicit FakeFtpServer(std::string answer) : answer(std::move(answer))
    {
        listening = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port in the address is 0, which lets the system pick a free one; getsockname then
        // writes the chosen port back.
        if (bind(listening, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listening, 1) != 0 ||
            getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no loopback port is free");
        port = ntohs(address.sin_port);
        serving = std::thread{[this] { Serve(); }};
    }

    ~FakeFtpServer()
    {
        // Joined before the close, because the thread still uses the descriptor. If no client
        // came, this waits until the poll times out.
        if (serving.joinable())
            serving.join();
        close(listening);
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(port); }
    // Everything that the client sent, once it has ended.
    const std::string& Received()
    {
        // The thread writes the record without a lock, so it may be read only after the join.
        if (serving.joinable())
            serving.join();
        return received;
    }

private:
    static bool Readable(int descriptor)
    {
        pollfd wanted{descriptor, POLLIN, 0};
        // A hang-up counts as readable too, and the read then returns 0. A time-out gives 0 and an
        // error -1, both of which end the serving.
        return poll(&wanted, 1, kLongestWaitMilliseconds) == 1;
    }

    static void Say(int connection, std::string_view line)
    {
        const std::string text = std::string{line} + "\r\n";
        (void)!write(connection, text.data(), text.size());
    }

    // One read can hold half a command or several, so characters are gathered until a line feed.
    // The carriage return stays in the line, which does no harm as just its beginning is compared.
    void Serve()
    {
        if (!Readable(listening))
            return;
        const int connection = accept(listening, nullptr, nullptr);
        Say(connection, "220 Ready");
        std::string line;
        bool tlsAgreed = false;
        std::array<char, 512> block{};
        while (Readable(connection)) {
            const ssize_t count = read(connection, block.data(), block.size());
            if (count <= 0)
                break;
            // Recorded before the check for the handshake, so that the first bytes after an
            // agreement are kept for the test as well.
            received.append(block.data(), static_cast<std::size_t>(count));
            // After agreeing, a real server would speak TLS; this one hangs up on the handshake.
            if (tlsAgreed)
                break;
            for (char c : std::string_view{block.data(), static_cast<std::size_t>(count)}) {
                if (c != '\n') {
                    line += c;
                    continue;
                }
                if (line.starts_with("AUTH")) {
                    Say(connection, answer);
                    // Reply code 234 accepts the request for TLS. The flag takes effect at the
                    // next read; the rest of this block is still answered line by line.
                    tlsAgreed = answer.starts_with("234");
                } else {
                    Say(connection, "530 Please log in with TLS");
                }
                line.clear();
            }
        }
        close(connection);
    }

    std::string answer;
    int listening = -1;
    int port = 0;
    std::string received;
    std::thread serving;
};

// The name becomes part of the test's name and of its file's name, so it must be unique and
// consist of letters, digits or underscores.
struct RefusalCase {
    const char* name;
    std::string answer;
};

// GoogleTest finds this by argument type and prints the name where it would otherwise dump the
// bytes of the struct.
void PrintTo(const RefusalCase& refusal, std::ostream* stream)
{
    *stream << refusal.name;
}

class FtpUploaderTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FtpUploaderTest, GivesUpBeforeTheLoginWithoutTls)
{
    // A file of each case's own: the cases run side by side, and each removes its file at the end.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / (std::string{"plumvista-ftp-report-"} + GetParam().name + ".txt");
    ASSERT_TRUE(Files::Write(file, std::string(5000, 'x')));
    FakeFtpServer server{GetParam().answer};

    FtpUploader::Upload(file.string(), server.Host(), "reporter", std::string{kPassword}, "reports/daily");
    EXPECT_EQ(FtpUploader::CountUnderWay(), 1);
    // Waiting here ends the client's side, so Received() afterwards joins a server that has
    // nothing more to read.
    FtpUploader::AwaitAll();
    EXPECT_EQ(FtpUploader::CountUnderWay(), 0);

    const std::string& received = server.Received();
    // Without this check, a client that never spoke to the server would pass all the checks below.
    EXPECT_NE(received.find("AUTH"), std::string::npos) << received;
    EXPECT_EQ(received.find("USER"), std::string::npos) << received;
    EXPECT_EQ(received.find("PASS"), std::string::npos) << received;
    EXPECT_EQ(received.find(kPassword), std::string::npos) << received;
    EXPECT_EQ(received.find("STOR"), std::string::npos) << received;
    std::filesystem::remove(file);
}

// The first server refuses TLS outright; the second agrees and then hangs up on the handshake.
// Neither may lead to a login in plain text.
INSTANTIATE_TEST_SUITE_P(Servers, FtpUploaderTest,
                         ::testing::Values(RefusalCase{"RefusingTls", "504 Not available"},
                                           RefusalCase{"AgreeingButSpeakingNoTls", "234 Go ahead"}),
                         [](const auto& info) { return std::string{info.param.name}; });

TEST(FtpUploader, SwallowsAMissingFileAndAMissingServer)
{
    // The first upload names a file that does not exist, the second a directory and an empty host.
    // The count is read without waiting, so neither call may leave a transfer under way.
    FtpUploader::Upload("/nonexistent/plumvista/report.txt", "127.0.0.1:9", "reporter", "x", "");
    FtpUploader::Upload(std::filesystem::temp_directory_path().string(), "", "reporter", "x", "");
    EXPECT_EQ(FtpUploader::CountUnderWay(), 0);
}

} // namespace
