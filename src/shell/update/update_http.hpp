#pragma once
// HTTPS requests of the updater, on libcurl. Only https addresses are fetched, and plain http
// ones on this machine (a local stand-in's update server); redirects lead to https only. The
// server's certificate is always verified (against the system's authorities, and also against
// ca_file when one is given).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace shell::updater {

struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::filesystem::path> ca_file;
    const std::atomic<bool>* cancelled = nullptr;  // set: the transfer stops
};

struct TextResponse {
    long status = 0;
    std::string body;
};

struct DownloadObserver {
    // Once, when the body starts: its length, when the server sent one.
    std::function<void(std::optional<std::uint64_t> content_length)> started;
    // Each piece of the body written to the file.
    std::function<void(std::size_t chunk_length)> chunk;
};

// Each throws UpdateError when the transfer fails.
TextResponse fetch_text(const HttpRequest& request);

// Writes the body of a 200 answer to destination (created or emptied first); any other
// status, a body shorter than announced, or a failed write is an error.
void download_file(const HttpRequest& request, const std::filesystem::path& destination,
                   const DownloadObserver& observer);

}  // namespace shell::updater
