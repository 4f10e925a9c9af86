#include "lib/presence.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace app_lib {

namespace {

using Clock = std::chrono::steady_clock;

// What a client sent is read and dropped, so that closing does not reset the connection (a reset
// can make the client lose the reply). A request head read whole at once, as a probe sends it,
// ends the connection right after the reply. Any other connection is drained beside the new
// ones, each for at most this long and this much, so a client that keeps sending or stays open
// never holds up the next one.
constexpr auto drain_time = std::chrono::milliseconds(250);
constexpr std::size_t drain_bytes = 64 * 1024;
// Connections drained at once; a newer one closes the oldest.
constexpr std::size_t max_draining = 256;
// New connections answered before the drained ones are looked at again.
constexpr int accepts_per_round = 64;
// Keeps a persistent accept failure (out of descriptors, say) from spinning.
constexpr auto accept_failure_pause = std::chrono::milliseconds(10);

// A fresh connection's send buffer is empty: the reply goes whole, or the client is gone. It is
// held until the connection's end is sent (close or shutdown) and leaves with it in one segment.
void send_reply(int connection) {
    std::string_view rest = presence_reply;
    while (!rest.empty()) {
        const auto sent = ::send(connection, rest.data(), rest.size(), MSG_NOSIGNAL | MSG_MORE);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return;
        rest.remove_prefix(static_cast<std::size_t>(sent));
    }
}

struct Draining {
    base::UniqueFd connection;
    Clock::time_point deadline;
    std::size_t drained = 0;
};

enum class Received { nothing_more, maybe_more, done };

// One read of what the client sent so far: done once the client closed its side, the
// connection failed or the client sent too much.
Received receive_available(Draining& draining, std::span<char> buffer) {
    for (;;) {
        const auto got = ::recv(draining.connection.get(), buffer.data(), buffer.size(), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? Received::nothing_more : Received::done;
        if (got == 0) return Received::done;
        draining.drained += static_cast<std::size_t>(got);
        if (draining.drained >= drain_bytes) return Received::done;
        const std::string_view read{buffer.data(), static_cast<std::size_t>(got)};
        return static_cast<std::size_t>(got) < buffer.size() && read.ends_with("\r\n\r\n") ? Received::done
                                                                                            : Received::maybe_more;
    }
}

// Reads what the client has sent so far; false once the connection is done with.
bool drain_available(Draining& draining) {
    char discard[4096];
    for (;;) {
        switch (receive_available(draining, discard)) {
            case Received::nothing_more: return true;
            case Received::done: return false;
            case Received::maybe_more: break;
        }
    }
}

// One thread's poll loop over the listener and the answered connections still drained, kept
// in the order accepted (oldest first). Its buffers are sized once, at the start.
class Responder {
public:
    explicit Responder(base::UniqueFd listener) : listener_(std::move(listener)) {
        ::fcntl(listener_.get(), F_SETFL, ::fcntl(listener_.get(), F_GETFL) | O_NONBLOCK);
        draining_.reserve(max_draining);
        polled_.reserve(max_draining + 1);
    }

    [[noreturn]] void run() {
        for (;;) {
            if (!wait()) continue;
            drain_readable();
            if ((polled_.front().revents & POLLIN) != 0) answer_new_connections();
            close_finished();
        }
    }

private:
    // Waits for a new connection, data on a drained one or the oldest one's deadline; false
    // when interrupted.
    bool wait() {
        polled_.clear();
        polled_.push_back({listener_.get(), POLLIN, 0});
        for (const auto& draining : draining_) polled_.push_back({draining.connection.get(), POLLIN, 0});
        int timeout = -1;
        if (!draining_.empty()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(draining_.front().deadline - Clock::now());
            timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        return ::poll(polled_.data(), polled_.size(), timeout) >= 0;
    }

    void drain_readable() {
        for (std::size_t i = 0; i < draining_.size(); ++i) {
            if (polled_[i + 1].revents != 0 && !drain_available(draining_[i])) draining_[i].connection.reset();
        }
    }

    void answer_new_connections() {
        for (int accepted = 0; accepted < accepts_per_round; ++accepted) {
            base::UniqueFd connection{::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)};
            if (!connection.valid()) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK) std::this_thread::sleep_for(accept_failure_pause);
                return;
            }
            Draining draining{std::move(connection), {}};
            char request[4096];
            const auto received = receive_available(draining, request);
            send_reply(draining.connection.get());
            if (received == Received::done) continue;
            ::shutdown(draining.connection.get(), SHUT_WR);
            draining.deadline = Clock::now() + drain_time;
            if (drain_available(draining)) keep_draining(std::move(draining));
        }
    }

    void keep_draining(Draining draining) {
        if (draining_.size() == max_draining) draining_.erase(draining_.begin());
        draining_.push_back(std::move(draining));
    }

    void close_finished() {
        const auto now = Clock::now();
        std::erase_if(draining_, [now](const Draining& draining) {
            return !draining.connection.valid() || draining.deadline <= now;
        });
    }

    base::UniqueFd listener_;
    std::vector<Draining> draining_;
    std::vector<pollfd> polled_;
};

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
    Responder(std::move(listener)).run();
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
