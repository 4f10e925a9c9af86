/*
 * Turns the update service's HTTP status and body into an UpdateOffer, an empty result or an
 * UpdateError, and judges which addresses may be fetched. read_update_answer takes the checks in
 * order: status, JSON shape, version, and only for a newer version the address and signature. The
 * helpers before it turn missing members and wrong types into UpdateError, so a refused answer
 * carries a readable reason. No state is kept between calls.
 */
#include "shell/update/update_answer.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "context/url.hpp"
#include "shell/update/update_error.hpp"

namespace shell::updater {

namespace {

std::string required_string(const nlohmann::json& answer, const char* key) {
    const auto member = answer.find(key);
    if (member == answer.end() || !member->is_string()) {
        throw UpdateError(std::string("the update server's answer has no text `") + key + "`");
    }
    return member->get<std::string>();
}

// A missing member and a JSON null both give nullopt; a value of another type, such as a number,
// is an error rather than absent.
std::optional<std::string> optional_string(const nlohmann::json& answer, const char* key) {
    const auto member = answer.find(key);
    if (member == answer.end() || member->is_null()) return std::nullopt;
    if (!member->is_string()) throw UpdateError(std::string("the update server's `") + key + "` is not a text");
    return member->get<std::string>();
}

app_context::SemVer offered_version(const nlohmann::json& answer) {
    try {
        // UpdateError is a runtime_error, not an invalid_argument, so a missing version passes the
        // handler below with its own text.
        return app_context::parse_semver(required_string(answer, "version"));
    } catch (const std::invalid_argument& error) {
        throw UpdateError(std::string("the update server offers an unusable version: ") + error.what());
    }
}

minisign::Signature package_signature(const nlohmann::json& answer) {
    try {
        // The member is Base64 around the whole text of a signature file, so it is decoded before
        // it is parsed.
        return minisign::parse_signature(minisign::decode_base64(required_string(answer, "signature")));
    } catch (const minisign::VerificationError& error) {
        throw UpdateError(std::string("the update's signature is unusable: ") + error.what());
    }
}

std::string lower(std::string text) {
    // The unsigned char parameter keeps bytes above 0x7f from reaching tolower as negative values,
    // which would be undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The address's scheme and host in lower case; none when it does not parse.
std::optional<std::pair<std::string, std::string>> scheme_and_host(std::string_view address) {
    try {
        const auto url = app_context::parse_url(address);
        return std::pair{lower(url.scheme), lower(url.host)};
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

}  // namespace

bool is_https_address(std::string_view address) {
    const auto parts = scheme_and_host(address);
    return parts && parts->first == "https" && !parts->second.empty();
}

bool is_fetchable_address(std::string_view address) {
    if (is_https_address(address)) return true;
    const auto parts = scheme_and_host(address);
    // The whole host must match, so "localhost.example" over http is refused.
    return parts && parts->first == "http" && (parts->second == "127.0.0.1" || parts->second == "localhost");
}

std::optional<UpdateOffer> read_update_answer(long http_status, std::string_view body,
                                              const app_context::SemVer& current_version) {
    if (http_status == 204) return std::nullopt;
    if (http_status != 200) throw UpdateError("the update server answered HTTP " + std::to_string(http_status));
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, and the is_object test then refuses it.
    const auto answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) throw UpdateError("the update server's answer is not a JSON object");

    auto version = offered_version(answer);
    // An equal version is no update either. Returning here means that such an answer needs no url
    // or signature.
    if (version <= current_version) return std::nullopt;
    auto url = required_string(answer, "url");
    if (!is_https_address(url)) throw UpdateError("the update package's address is not an https address: " + url);
    return UpdateOffer{
        .version = std::move(version),
        .notes = optional_string(answer, "notes"),
        .pub_date = optional_string(answer, "pub_date"),
        .url = std::move(url),
        .signature = package_signature(answer),
    };
}

}  // namespace shell::updater
