#pragma once
// The presence responder: the service's web application, open in a browser on this machine,
// probes a fixed loopback port to learn that the desktop client runs. Every connection gets
// the same fixed reply; nothing the client sends is looked at.

#include <cstdint>
#include <string_view>

#include "base/status.hpp"
#include "base/unique_fd.hpp"

namespace app_lib {

inline constexpr std::uint16_t presence_port = 49200;

inline constexpr std::string_view presence_reply =
    "HTTP/1.1 200 OK\r\n"
    "Access-Control-Allow-Origin: *\r\n"
    "Content-Type: text/plain\r\n"
    "Content-Length: 2\r\n"
    "\r\n"
    "ok";
static_assert(presence_reply.size() == 98);

// A listener on 127.0.0.1:port with address reuse (0 picks a free port); invalid when the
// port cannot be bound.
base::UniqueFd open_presence_listener(std::uint16_t port);

// Answers the listener's connections, forever, on the calling thread: each one gets the reply
// as soon as it is accepted, after one read of what it has sent by then; what a client sends
// afterwards is read and dropped beside the next connections, so no client holds up another.
[[noreturn]] void serve_presence_connections(base::UniqueFd listener);

// The responder thread's body; returns at once, silently, when the port cannot be bound.
void serve_presence_probe(std::uint16_t port = presence_port);

// Runs serve_presence_probe on a detached thread of its own.
base::Status start_presence_responder();

}  // namespace app_lib
