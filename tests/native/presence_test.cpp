// The presence responder: the fixed reply whatever the client does, the port already taken,
// no descriptor left behind by many connections, and no client held up by idle ones.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "lib/presence.hpp"

namespace {

using namespace std::chrono_literals;
using base::UniqueFd;

std::uint16_t port_of(const UniqueFd& listener) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

// A responder on a free port, served by a detached thread for the rest of the test run.
std::uint16_t start_responder() {
    auto listener = app_lib::open_presence_listener(0);
    if (!listener.valid()) throw std::runtime_error("cannot listen on loopback");
    const auto port = port_of(listener);
    std::thread(app_lib::serve_presence_connections, std::move(listener)).detach();
    return port;
}

// A hung responder fails the test instead of hanging it.
constexpr timeval receive_time_out{3, 0};

UniqueFd connect_to(std::uint16_t port) {
    UniqueFd fd{socket(AF_INET, SOCK_STREAM, 0)};
    setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &receive_time_out, sizeof receive_time_out);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    return fd;
}

// Everything the responder sends until it closes its side; a reset instead of an orderly
// close (which can cost a browser the reply) shows as "<reset>", no end in time as "<timed out>".
std::string receive_all(const UniqueFd& fd) {
    std::string reply;
    char buffer[512];
    ssize_t got = 0;
    while ((got = recv(fd.get(), buffer, sizeof buffer, 0)) > 0) reply.append(buffer, static_cast<std::size_t>(got));
    if (got == 0) return reply;
    return reply + (errno == EAGAIN || errno == EWOULDBLOCK ? "<timed out>" : "<reset>");
}

std::string exchange(std::uint16_t port, const std::string& request) {
    const auto fd = connect_to(port);
    if (!fd.valid()) return "<no connection>";
    if (!request.empty()) send(fd.get(), request.data(), request.size(), MSG_NOSIGNAL);
    return receive_all(fd);
}

std::size_t open_descriptors() {
    const std::filesystem::directory_iterator entries("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}

TEST(PresenceResponder, SendsTheFixedReplyWhateverTheClientSends) {
    const auto port = start_responder();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GET /ping", "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: https://app.example.com\r\n\r\n"},
        {"GET elsewhere", "GET /some/other/path?x=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"},
        {"POST", "POST /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 11\r\n\r\nhello world"},
        {"not HTTP", std::string(10'000, 'x')},
        {"silent", ""},
    };
    for (const auto& [name, request] : cases) EXPECT_EQ(exchange(port, request), app_lib::presence_reply) << name;
}

TEST(PresenceResponder, ReplyIsTheExact98Bytes) {
    EXPECT_EQ(app_lib::presence_reply,
              std::string_view("HTTP/1.1 200 OK\r\nAccess-Control-Allow-Origin: *\r\nContent-Type: text/plain\r\n"
                               "Content-Length: 2\r\n\r\nok"));
    EXPECT_EQ(app_lib::presence_reply.size(), 98u);
}

TEST(PresenceResponder, TakenPortEndsTheResponderSilently) {
    UniqueFd other{socket(AF_INET, SOCK_STREAM, 0)};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(other.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(other.get(), 4), 0);
    const auto port = port_of(other);

    auto served = std::async(std::launch::async, [port] { app_lib::serve_presence_probe(port); });
    ASSERT_EQ(served.wait_for(5s), std::future_status::ready) << "the responder kept running on a taken port";
    // The probe reaches the other program.
    const auto client = connect_to(port);
    ASSERT_TRUE(client.valid());
    UniqueFd accepted{accept(other.get(), nullptr, nullptr)};
    EXPECT_TRUE(accepted.valid());
}

TEST(PresenceResponder, IdleOpenConnectionsDoNotHoldUpTheNextClient) {
    const auto port = start_responder();
    // Clients that neither send nor close; one of them half-way through a request. Answering
    // them one at a time, each drained until it gave up, would take 40 x 250 ms.
    std::vector<UniqueFd> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(connect_to(port));
        ASSERT_TRUE(idle.back().valid());
    }
    send(idle.front().get(), "GET /pi", 7, MSG_NOSIGNAL);

    EXPECT_EQ(exchange(port, "GET /ping HTTP/1.1\r\n\r\n"), app_lib::presence_reply);
    for (const auto& client : idle) EXPECT_EQ(receive_all(client), app_lib::presence_reply);
}

TEST(PresenceResponder, NoDescriptorLeftAfterTenThousandConnections) {
    const auto port = start_responder();
    const auto before = open_descriptors();
    for (int i = 0; i < 10'000; ++i) {
        const auto reply = exchange(port, i % 2 == 0 ? "GET /ping HTTP/1.1\r\n\r\n" : "");
        ASSERT_EQ(reply, app_lib::presence_reply) << "connection " << i;
    }
    // The responder closes the last connection once it has seen the client's end; connections
    // of the tests before may still be closing, so the count can only have gone down.
    auto after = open_descriptors();
    for (int wait = 0; wait < 100 && after > before; ++wait) {
        std::this_thread::sleep_for(10ms);
        after = open_descriptors();
    }
    EXPECT_LE(after, before);
}

}  // namespace
