/*
 * Carries an update through its three stages: check asks the endpoints for an offer, download
 * fetches and verifies its package, and install puts it in place of the executable. offer_ links
 * check to download, and downloaded_ links download to install; both are guarded by state_mutex_,
 * which is held only briefly. package_mutex_ is held for a whole download or install, so the two
 * never work on the package file at once. Where both are needed, package_mutex_ is taken first.
 * Settings and call options are read from JSON before these stages use them.
 */
#include "shell/update/updater.hpp"

#include <algorithm>
#include <cctype>

#include "base/logging.hpp"
#include "shell/engine/command_args.hpp"
#include "shell/update/update_error.hpp"
#include "shell/update/update_install.hpp"

namespace shell::updater {

namespace {

constexpr std::string_view log_target = "shell::updater";

// The characters HTTP allows in a header name. Colon and space are not among them, so a name
// cannot run into the ": " that is later put after it.
bool is_header_name_char(unsigned char c) {
    return std::isalnum(c) != 0 ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// A header value may not end the header line early.
bool is_header_value_char(unsigned char c) { return c == '\t' || (c >= 0x20 && c != 0x7f); }

// An empty name is refused, because all_of alone would accept it; an empty value is accepted.
bool is_valid_header(const std::string& name, const std::string& value) {
    return !name.empty() && std::all_of(name.begin(), name.end(), is_header_name_char) &&
           std::all_of(value.begin(), value.end(), is_header_value_char);
}

// `headers`: an optional object of header names and texts.
std::vector<std::pair<std::string, std::string>> read_headers(const std::string& command, const nlohmann::json& args) {
    std::vector<std::pair<std::string, std::string>> headers;
    const auto member = args.is_object() ? args.find("headers") : args.end();
    // Arguments that are not an object, a missing member and a null all mean no extra headers.
    if (!args.is_object() || member == args.end() || member->is_null()) return headers;
    const auto refuse = [&] {
        return ArgumentError("invalid argument `headers` for command `" + command +
                             "`: expected an object of header names and texts");
    };
    if (!member->is_object()) throw refuse();
    for (const auto& [name, value] : member->items()) {
        // One bad entry refuses the whole call instead of being dropped silently.
        if (!value.is_string() || !is_valid_header(name, value.get<std::string>())) throw refuse();
        headers.emplace_back(name, value.get<std::string>());
    }
    return headers;
}

void remove_quietly(const std::filesystem::path& file) {
    // The error_code overload does not throw for file system errors, so a missing file is fine and
    // a cleanup cannot hide the error being reported.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

// The page gets all four members each time; absent notes or date become null.
nlohmann::json offer_answer(const UpdateOffer& offer, const app_context::SemVer& current_version) {
    const auto text_or_null = [](const std::optional<std::string>& text) {
        return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
    };
    return nlohmann::json{
        {"version", offer.version.to_string()},
        {"currentVersion", current_version.to_string()},
        {"notes", text_or_null(offer.notes)},
        {"pubDate", text_or_null(offer.pub_date)},
    };
}

}  // namespace

CallOptions read_call_options(const CommandCall& call, OptionsRead read) {
    CallOptions options;
    // Returns before looking at the arguments, so a command without options cannot fail on them.
    if (read == OptionsRead::none) return options;
    if (read == OptionsRead::progress_and_headers) {
        options.progress_event = CommandArgs{call.name, call.args}.optional_string("onEvent");
    }
    options.headers = read_headers(call.name, call.args);
    return options;
}

UpdaterSettings read_updater_settings(const nlohmann::json& settings) {
    UpdaterSettings result;
    const auto endpoints = settings.is_object() ? settings.find("endpoints") : settings.end();
    // An empty list is refused too, so check has at least one endpoint to try and a failure text
    // to throw.
    if (!settings.is_object() || endpoints == settings.end() || !endpoints->is_array() || endpoints->empty()) {
        throw UpdateError("the updater's settings name no endpoint");
    }
    for (const auto& endpoint : *endpoints) {
        if (!endpoint.is_string()) throw UpdateError("the updater's endpoints must be texts");
        result.endpoints.push_back(endpoint.get<std::string>());
    }
    const auto pubkey = settings.find("pubkey");
    if (pubkey == settings.end() || !pubkey->is_string()) {
        throw UpdateError("the updater's settings name no public key");
    }
    try {
        // The setting is Base64 around the text of a public key file, hence decoding before
        // parsing.
        result.public_key = minisign::parse_public_key(minisign::decode_base64(pubkey->get<std::string>()));
    } catch (const minisign::VerificationError& error) {
        throw UpdateError(std::string("the updater's public key is unusable: ") + error.what());
    }
    return result;
}

std::optional<std::filesystem::path> read_ca_file(const nlohmann::json& settings) {
    const auto ca_file = settings.is_object() ? settings.find("caFile") : settings.end();
    // Only a missing member means no extra file; null or an empty text is an error.
    if (!settings.is_object() || ca_file == settings.end()) return std::nullopt;
    if (!ca_file->is_string() || ca_file->get<std::string>().empty()) {
        throw UpdateError("the updater's caFile must be a file name");
    }
    return std::filesystem::path(ca_file->get<std::string>());
}

Updater::Updater(UpdaterSettings settings, UpdaterEnvironment environment, EventEmitter emit)
    : settings_(std::move(settings)),
      environment_(std::move(environment)),
      endpoint_values_(build_endpoint_values(environment_.current_version.to_string())),
      emit_(std::move(emit)) {}

// Each request carries a pointer to this flag, so a running transfer ends at libcurl's next
// progress call, and a request started later is stopped too while the flag is set.
void Updater::cancel() { cancelled_ = true; }

// Tries the endpoints in their configured order. The first usable answer ends the search, even
// when it says that there is no update; only an UpdateError moves on to the next endpoint. When
// all fail, the last failure is thrown and the offer of an earlier check stays.
nlohmann::json Updater::check(const CallOptions& options) {
    std::string failure;
    for (const auto& endpoint : settings_.endpoints) {
        try {
            auto offer = ask_endpoint(endpoint, options);
            std::lock_guard lock(state_mutex_);
            // An empty answer also replaces an earlier offer, so download cannot fetch one that
            // has been withdrawn.
            offer_ = std::move(offer);
            return offer_ ? offer_answer(*offer_, environment_.current_version) : nlohmann::json(nullptr);
        } catch (const UpdateError& error) {
            base::logging::warn(log_target, error.what());
            failure = error.what();
        }
    }
    throw UpdateError(failure);
}

std::optional<UpdateOffer> Updater::ask_endpoint(const std::string& endpoint, const CallOptions& options) {
    const auto response = fetch_text(request_for(expand_endpoint(endpoint, endpoint_values_), options));
    auto offer = read_update_answer(response.status, response.body, environment_.current_version);
    base::logging::info(log_target, offer ? "update available: " + offer->version.to_string() : std::string("no update"));
    return offer;
}

nlohmann::json Updater::download(const CallOptions& options) {
    std::optional<UpdateOffer> offer;
    {
        std::lock_guard lock(state_mutex_);
        // Copied so that the lock is not held during the transfer; a check may replace offer_
        // meanwhile without affecting this download.
        offer = offer_;
    }
    if (!offer) throw UpdateError("there is no update to download: check for one first");
    std::lock_guard package_lock(package_mutex_);
    // The old package is dropped before the new transfer, so after a failed download there is
    // nothing to install.
    forget_download();
    fetch_package(*offer, options);
    std::lock_guard lock(state_mutex_);
    // Remembers the offer this file was verified against, because install needs its signature and
    // offer_ may have changed. package_mutex_ is still held, so an install called on the
    // "Finished" event waits until this is set.
    downloaded_ = std::move(offer);
    return nullptr;
}

nlohmann::json Updater::install(const CallOptions&) {
    std::lock_guard package_lock(package_mutex_);
    std::optional<UpdateOffer> offer;
    {
        std::lock_guard lock(state_mutex_);
        offer = downloaded_;
    }
    if (!offer) throw UpdateError("no update has been downloaded");
    install_package(*offer);
    // Reached only after success. When staging or the rename fails, the package is kept and
    // install can be tried again.
    forget_download();
    return nullptr;
}

nlohmann::json Updater::download_and_install(const CallOptions& options) {
    // A failed download throws, so install is not reached.
    download(options);
    return install(options);
}

// Downloads to the partial path and renames only after the signature has been verified, so the
// package path never names an unverified download. The caller holds package_mutex_.
void Updater::fetch_package(const UpdateOffer& offer, const CallOptions& options) {
    std::filesystem::create_directories(environment_.download_dir);
    const auto partial = partial_path();
    try {
        download_file(request_for(offer.url, options), partial, progress_observer(options));
        minisign::verify_file(settings_.public_key, offer.signature, partial);
    } catch (const minisign::VerificationError& error) {
        remove_quietly(partial);
        throw UpdateError(std::string("the update package was refused: ") + error.what());
    } catch (...) {
        // Covers failed and cancelled transfers, and exceptions from the progress events.
        remove_quietly(partial);
        throw;
    }
    std::filesystem::rename(partial, package_path());
    // Sent after verification and rename, so the page does not see "Finished" for a refused
    // package.
    emit_progress(options, nlohmann::json{{"event", "Finished"}});
    base::logging::info(log_target, "downloaded the package of " + offer.version.to_string());
}

// The signature is checked again on the copy that takes the executable's place.
void Updater::install_package(const UpdateOffer& offer) {
    auto staged = StagedExecutable::stage(package_path(), environment_.executable);
    try {
        minisign::verify_file(settings_.public_key, offer.signature, staged.path());
    } catch (const minisign::VerificationError& error) {
        // A copy that fails the check makes the stored package useless, so it is forgotten and
        // must be downloaded again. The staged copy is removed by its destructor, and the
        // executable stays as it was.
        forget_download();
        throw UpdateError(std::string("the update package was refused: ") + error.what());
    }
    staged.commit();
    base::logging::info(log_target, "installed " + offer.version.to_string() + " at " + environment_.executable.string());
}

void Updater::forget_download() {
    {
        // Takes state_mutex_ itself, so callers must not hold it. The record goes before the file,
        // so downloaded_ does not outlast the package.
        std::lock_guard lock(state_mutex_);
        downloaded_.reset();
    }
    remove_quietly(package_path());
}

DownloadObserver Updater::progress_observer(const CallOptions& options) {
    return DownloadObserver{
        .started =
            [this, &options](std::optional<std::uint64_t> length) {
                emit_progress(
                    options,
                    {{"event", "Started"},
                     {"data", {{"contentLength", length ? nlohmann::json(*length) : nlohmann::json(nullptr)}}}});
            },
        .chunk =
            [this, &options](std::size_t length) {
                emit_progress(options, {{"event", "Progress"}, {"data", {{"chunkLength", length}}}});
            },
    };
}

void Updater::emit_progress(const CallOptions& options, nlohmann::json payload) const {
    // Without an event name the caller asked for no progress, and nothing is sent.
    if (options.progress_event) emit_(*options.progress_event, payload);
}

HttpRequest Updater::request_for(std::string url, const CallOptions& options) const {
    // The same headers, certificate file and cancel flag serve both the update check and the
    // package download. The pointer to cancelled_ requires this Updater to outlive the request.
    return HttpRequest{
        .url = std::move(url), .headers = options.headers, .ca_file = environment_.ca_file, .cancelled = &cancelled_};
}

std::filesystem::path Updater::package_path() const { return environment_.download_dir / "package"; }
std::filesystem::path Updater::partial_path() const { return environment_.download_dir / "package.part"; }

}  // namespace shell::updater
