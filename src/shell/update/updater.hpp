#pragma once
// The self-updater: asks the update service whether a newer version exists, downloads
// its package into the application's cache with progress events, checks the package's
// minisign signature and replaces the program's executable with it. The work runs on
// the shell's worker threads; the main thread only reads the arguments.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "context/semver.hpp"
#include "shell/engine/command.hpp"
#include "shell/update/minisign.hpp"
#include "shell/update/update_answer.hpp"
#include "shell/update/update_endpoint.hpp"
#include "shell/update/update_http.hpp"

namespace shell::updater {

struct UpdaterSettings {
    std::vector<std::string> endpoints;  // address templates, asked in order
    minisign::PublicKey public_key;
};

// The plug-in's settings: {"endpoints": [templates], "pubkey": Base64 of a minisign
// public-key file}; other members are ignored. Throws UpdateError when they are unusable.
UpdaterSettings read_updater_settings(const nlohmann::json& settings);

struct UpdaterEnvironment {
    app_context::SemVer current_version;
    std::filesystem::path download_dir;  // the package is downloaded here, nowhere else
    std::filesystem::path executable;    // what install replaces
    std::optional<std::filesystem::path> ca_file;
};

// The settings' optional "caFile": a PEM file of certificates to trust as well as the
// system's. The built-in settings have none; only a test build's settings name one.
// Throws UpdateError when it is not a text.
std::optional<std::filesystem::path> read_ca_file(const nlohmann::json& settings);

// Sends one event to the page.
using EventEmitter = std::function<void(const std::string& event, const nlohmann::json& payload)>;

// What a call passes besides its command.
struct CallOptions {
    std::optional<std::string> progress_event;  // the page's channel for progress events
    std::vector<std::pair<std::string, std::string>> headers;
};

// Which of the options a command reads: `onEvent` (an optional text), then `headers` (an
// optional object of header names and texts). Throws the argument error.
enum class OptionsRead { none, headers, progress_and_headers };
CallOptions read_call_options(const CommandCall& call, OptionsRead read);

class Updater : public std::enable_shared_from_this<Updater> {
public:
    // Create with std::make_shared: running calls hold the updater.
    Updater(UpdaterSettings settings, UpdaterEnvironment environment, EventEmitter emit);

    // The commands, run on the calling thread (a worker: they wait on the network); each
    // gives its answer or throws.
    nlohmann::json check(const CallOptions& options);
    nlohmann::json download(const CallOptions& options);
    nlohmann::json install(const CallOptions& options);
    nlohmann::json download_and_install(const CallOptions& options);

    // Stops running transfers and fails later ones (the shell is exiting).
    void cancel();

private:

    std::optional<UpdateOffer> ask_endpoint(const std::string& endpoint, const CallOptions& options);
    void fetch_package(const UpdateOffer& offer, const CallOptions& options);
    void install_package(const UpdateOffer& offer);
    void forget_download();
    DownloadObserver progress_observer(const CallOptions& options);
    void emit_progress(const CallOptions& options, nlohmann::json payload) const;
    HttpRequest request_for(std::string url, const CallOptions& options) const;
    std::filesystem::path package_path() const;
    std::filesystem::path partial_path() const;

    const UpdaterSettings settings_;
    const UpdaterEnvironment environment_;
    const EndpointValues endpoint_values_;
    const EventEmitter emit_;
    std::atomic<bool> cancelled_{false};

    std::mutex state_mutex_;
    std::optional<UpdateOffer> offer_;       // found by the last check
    std::optional<UpdateOffer> downloaded_;  // its package is in the cache, signature checked

    // Held by download and install for their whole run: one package operation at a time.
    std::mutex package_mutex_;
};

}  // namespace shell::updater
