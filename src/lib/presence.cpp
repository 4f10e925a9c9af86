#include "lib/presence.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

namespace app_lib {

namespace {

// What a client sent is read and dropped after the reply, so that closing does not reset the
// connection (a reset can make the client lose the reply). A client that keeps sending or
// stays open only holds the responder this long.
constexpr auto drain_time = std::chrono::milliseconds(250);
constexpr std::size_t drain_bytes = 64 * 1024;
// Keeps a persistent accept failure (out of descriptors, say) from spinning.
constexpr auto accept_failure_pause = std::chrono::milliseconds(10);

void send_reply(int connection) {
    std::string_view rest = presence_reply;
    while (!rest.empty()) {
        const auto sent = ::send(connection, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return;
        rest.remove_prefix(static_cast<std::size_t>(sent));
    }
}

void drain(int connection) {
    char discard[4096];
    std::size_t drained = 0;
    const auto deadline = std::chrono::steady_clock::now() + drain_time;
    while (drained < drain_bytes) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd readable{connection, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        const auto got = ::recv(connection, discard, sizeof discard, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;  // the client closed its side, or the connection failed
        drained += static_cast<std::size_t>(got);
    }
}

void answer(int connection) {
    send_reply(connection);
    ::shutdown(connection, SHUT_WR);
    drain(connection);
}

}  // namespace

base::UniqueFd open_presence_listener(std::uint16_t port) {
    base::UniqueFd listener{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (!listener.valid()) return {};
    const int reuse = 1;
    ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.get(), SOMAXCONN) != 0) {
        return {};
    }
    return listener;
}

void serve_presence_connections(base::UniqueFd listener) {
    for (;;) {
        base::UniqueFd connection{::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC)};
        if (connection.valid()) {
            answer(connection.get());
        } else if (errno != EINTR && errno != ECONNABORTED) {
            std::this_thread::sleep_for(accept_failure_pause);
        }
    }
}

void serve_presence_probe(std::uint16_t port) {
    auto listener = open_presence_listener(port);
    if (listener.valid()) serve_presence_connections(std::move(listener));
}

base::Status start_presence_responder() {
    try {
        std::thread([] { serve_presence_probe(); }).detach();
    } catch (const std::system_error&) {
        return base::Status::failure("failed to spawn thread");
    }
    return base::Status::success();
}

}  // namespace app_lib
