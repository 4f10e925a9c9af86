// Runs the presence responder on a free loopback port and prints the port, for the
// cross-origin browser test.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>

#include "lib/presence.hpp"

int main() {
    auto listener = app_lib::open_presence_listener(0);
    if (!listener.valid()) return 1;
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &size);
    std::printf("%u\n", ntohs(address.sin_port));
    std::fflush(stdout);
    app_lib::serve_presence_connections(std::move(listener));
}
