// The update service's answers, the endpoint template and the plug-in's settings.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "context/config_record.hpp"
#include "minisign_tool.hpp"
#include "shell/update/update_answer.hpp"
#include "shell/update/update_endpoint.hpp"
#include "shell/update/update_error.hpp"
#include "shell/update/updater.hpp"

namespace {

using nlohmann::json;
using namespace shell::updater;

// Well-formed, though it signs nothing: answers are read, not verified, here.
std::string signature_field() {
    // Four lines in minisign's layout. The second decodes to 74 bytes: the algorithm mark "ED", 8
    // bytes of key number and 64 of signature. The fourth decodes to the 64 bytes that cover the
    // trusted comment. A reader that checks lengths accepts it, though no key made it.
    const std::string signature_file = "untrusted comment: signature\n" +
                                       test_support::base64("ED" + std::string(8, 'k') + std::string(64, 's')) +
                                       "\ntrusted comment: t\n" + test_support::base64(std::string(64, 'g')) + "\n";
    // The file's text is encoded once more as a whole, because the answer carries it as a single
    // JSON string.
    return test_support::base64(signature_file);
}

// A complete answer that passes every check when its version is newer than 1.0.50. The tests below
// break one field of it at a time, so a refusal can be put down to that field.
json offer(const std::string& version) {
    return json{{"version", version},
                {"notes", "Faster boards"},
                {"pub_date", "2025-05-01T10:00:00Z"},
                {"url", "https://updates.example/packages/app-" + version},
                {"signature", signature_field()}};
}

// Stands for the running program's version, which the answers are compared with.
const auto current = app_context::parse_semver("1.0.50");

TEST(UpdateAnswer, OffersOnlyNewerVersions) {
    struct Case {
        long status;
        std::string body;
        std::optional<std::string> offered;
    };
    // Precedence follows semantic versioning: build metadata does not count, so 1.0.50+build.7
    // equals 1.0.50 and is no offer, while 1.0.51-beta.1 already ranks above 1.0.50. The 204 case
    // has an empty body, which must end as "no update" and not as a parse error.
    const std::vector<Case> cases = {
        {204, "", std::nullopt},
        {200, offer("1.0.50").dump(), std::nullopt},
        {200, offer("1.0.50+build.7").dump(), std::nullopt},
        {200, offer("1.0.49").dump(), std::nullopt},
        {200, offer("1.0.51-beta.1").dump(), "1.0.51-beta.1"},
        {200, offer("1.0.51").dump(), "1.0.51"},
        {200, offer("1.1.0").dump(), "1.1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto answer = read_update_answer(c.status, c.body, current);
        // An assertion, since the lines below dereference both optionals. Once they agree, an
        // empty answer means that nothing was expected either.
        ASSERT_EQ(answer.has_value(), c.offered.has_value());
        if (!answer) continue;
        EXPECT_EQ(answer->version.to_string(), *c.offered);
        EXPECT_EQ(answer->notes, "Faster boards");
        EXPECT_EQ(answer->pub_date, "2025-05-01T10:00:00Z");
        EXPECT_EQ(answer->url, "https://updates.example/packages/app-" + *c.offered);
    }
}

TEST(UpdateAnswer, NotesAndDateMayBeAbsent) {
    auto body = offer("2.0.0");
    body.erase("notes");
    // One field is left out and the other is null; both must read as nullopt.
    body["pub_date"] = nullptr;
    const auto answer = read_update_answer(200, body.dump(), current);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->notes, std::nullopt);
    EXPECT_EQ(answer->pub_date, std::nullopt);
}

TEST(UpdateAnswer, RefusesUnusableAnswers) {
    // Replaces one field of a good answer, or adds it, and returns the text to parse.
    const auto with = [](const char* key, json value) {
        auto body = offer("2.0.0");
        body[key] = std::move(value);
        return body.dump();
    };
    const auto without = [](const char* key) {
        auto body = offer("2.0.0");
        body.erase(key);
        return body.dump();
    };
    struct Case {
        long status;
        std::string body;
        // A fragment that the error's message must contain, not the whole message.
        const char* error;
    };
    // The 404 case carries a good offer, so the status must be judged before the body. "[]" is
    // valid JSON and still refused, because the answer has to be an object. Notes may be absent,
    // but a number in their place is an error.
    const std::vector<Case> cases = {
        {500, "", "HTTP 500"},
        {404, offer("2.0.0").dump(), "HTTP 404"},
        {200, "{not json", "not a JSON object"},
        {200, "[]", "not a JSON object"},
        {200, without("version"), "`version`"},
        {200, with("version", "v2"), "unusable version"},
        {200, without("url"), "`url`"},
        {200, with("url", "http://updates.example/app"), "not an https address"},
        {200, with("url", "ftp://updates.example/app"), "not an https address"},
        {200, with("url", "/packages/app"), "not an https address"},
        {200, without("signature"), "`signature`"},
        {200, with("signature", test_support::base64("not a signature file")), "signature is unusable"},
        {200, with("notes", 5), "`notes`"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            (void)read_update_answer(c.status, c.body, current);
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test through the framework.
            ADD_FAILURE() << "accepted";
        } catch (const UpdateError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

TEST(UpdateAddresses, HttpsAnywhereAndPlainHttpOnlyOnThisMachine) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"https://updates.example/api", true},
        {"HTTPS://updates.example", true},
        {"https://127.0.0.1:27862/api", true},
        {"http://127.0.0.1:8787/api", true},
        {"http://localhost:8787", true},
        {"HTTP://LOCALHOST/api", true},
        {"http://updates.example/api", false},
        {"http://127.0.0.2/api", false},
        {"http://127.0.0.1.example/api", false},
        {"ftp://127.0.0.1/api", false},
        {"/api/desktop/updates", false},
        {"", false},
    };
    for (const auto& [address, fetched] : cases) EXPECT_EQ(is_fetchable_address(address), fetched) << address;
    // The loopback exception holds for asking the service, not for the address of a package.
    EXPECT_FALSE(is_https_address("http://127.0.0.1:8787")) << "a package's address stays https";
}

TEST(UpdateEndpoint, ReplacesEveryPlaceholder) {
    const EndpointValues values{.target = "linux", .arch = "x86_64", .current_version = "1.0.50"};
    EXPECT_EQ(expand_endpoint("https://u.example/api/desktop/updates/{{target}}-{{arch}}/{{current_version}}", values),
              "https://u.example/api/desktop/updates/linux-x86_64/1.0.50");
    // A placeholder that occurs twice is replaced twice, and an unknown one stays in the address
    // as it was written.
    EXPECT_EQ(expand_endpoint("https://u.example/{{arch}}/{{arch}}?v={{current_version}}&x={{other}}", values),
              "https://u.example/x86_64/x86_64?v=1.0.50&x={{other}}");
    EXPECT_EQ(build_endpoint_values("1.0.50").target, "linux");
}

TEST(UpdaterSettings, ReadsTheConfigurationRecordsSettings) {
    const auto settings = read_updater_settings(app_context::make_plugin_settings().at("updater"));
    ASSERT_EQ(settings.endpoints.size(), 1u);
    // The placeholders are still there after reading: settings hold the template, and
    // expand_endpoint() fills it in separately.
    EXPECT_TRUE(settings.endpoints[0].ends_with("/api/desktop/updates/{{target}}-{{arch}}/{{current_version}}"));

    // The accepted key is reused so that the next two refusals come from the endpoints, first
    // missing and then an empty list.
    const auto pubkey = app_context::make_plugin_settings().at("updater").at("pubkey");
    EXPECT_THROW(read_updater_settings(json{{"pubkey", pubkey}}), UpdateError);
    EXPECT_THROW(read_updater_settings(json{{"endpoints", json::array()}, {"pubkey", pubkey}}), UpdateError);
    // Here the endpoint is usable and the key is at fault: missing first, then a text that is not
    // accepted as one.
    EXPECT_THROW(read_updater_settings(json{{"endpoints", {"https://u.example"}}}), UpdateError);
    EXPECT_THROW(read_updater_settings(json{{"endpoints", {"https://u.example"}}, {"pubkey", "bm90IGEga2V5"}}),
                 UpdateError);
}

}  // namespace
