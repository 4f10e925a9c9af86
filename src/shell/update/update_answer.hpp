#pragma once
// The update service's answer: HTTP 204 for no update, or 200 with a JSON object
// {version, notes, pub_date, url, signature} describing the offered package.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "context/semver.hpp"
#include "shell/update/minisign.hpp"

namespace shell::updater {

struct UpdateOffer {
    app_context::SemVer version;
    std::optional<std::string> notes;
    std::optional<std::string> pub_date;
    std::string url;  // always https
    minisign::Signature signature;
};

// The offer when it is newer than the running version, nothing when the service has
// no update or offers a version that is not newer. Throws UpdateError on any other answer.
std::optional<UpdateOffer> read_update_answer(long http_status, std::string_view body,
                                              const app_context::SemVer& current_version);

// True for an absolute https address with a host.
bool is_https_address(std::string_view address);

// True for an https address, or a plain http one on this machine (127.0.0.1 or localhost): the
// update server of the builds made for the local stand-in service.
bool is_fetchable_address(std::string_view address);

}  // namespace shell::updater
