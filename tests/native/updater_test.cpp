// The self-updater against an HTTPS server on loopback, with keys made by the minisign tool, and
// a plain HTTP one on loopback, as the local stand-in service is.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>

#include "https_test_server.hpp"
#include "minisign_tool.hpp"
#include "shell/update/update_install.hpp"
#include "shell/plugins/updater_plugin.hpp"
#include "shell/update/updater.hpp"
#include "test_kit.hpp"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using test_kit::Answer;
using test_support::MinisignKey;
using test_support::TestResponse;
namespace fs = std::filesystem;

// One call of the updater's event callback, kept in order of arrival. The name is the channel the
// page passed as `onEvent`.
struct Event {
    std::string name;
    json payload;
};

// Runs the program through the shell and returns what it printed, which tells the tests whether
// the old or the new one is installed. If no pipe opens, the result is "". The exit status is
// dropped.
std::string output_of(const fs::path& program) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe{::popen(program.c_str(), "r"), ::pclose};
    std::string output;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
    return output;
}

// The kernel's name for the processor, such as x86_64. The expected request path is built from it,
// so the tests are not tied to one architecture.
std::string machine() {
    utsname name{};
    ::uname(&name);
    return name.machine;
}

// The existence test comes first because fs::is_empty throws for a missing path.
bool empty_or_missing(const fs::path& dir) { return !fs::exists(dir) || fs::is_empty(dir); }

// A plain HTTP server on 127.0.0.1 that answers one request with 204 and keeps its text.
class OneNoUpdateAnswer {
public:
    // The port is left at 0, so the system picks a free one and getsockname() reads it back. The
    // socket listens before the thread starts, so a client that connects straight after
    // construction waits in the queue and is not refused.
    OneNoUpdateAnswer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("the plain HTTP server cannot listen");
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { answer(); });
    }
    ~OneNoUpdateAnswer() {
        ::shutdown(listener_, SHUT_RDWR);  // an accept still waiting ends
        // The join comes before the close, so the descriptor cannot be closed, and its number
        // reused, while the thread still works with it.
        thread_.join();
        ::close(listener_);
    }
    // The running thread holds `this`, so the object must stay where it was built.
    OneNoUpdateAnswer(const OneNoUpdateAnswer&) = delete;
    OneNoUpdateAnswer& operator=(const OneNoUpdateAnswer&) = delete;

    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The request's text, once it was answered ("" when none came).
    std::string request() { return requested_.get(); }

private:
    // Runs on thread_. It fulfils the promise even when accept() fails, with an empty text, so
    // that request() does not wait forever.
    void answer() {
        std::string request;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client >= 0) {
            char buffer[4096];
            // A request may arrive in several reads. The blank line ends its headers, and a GET
            // has no body to wait for. A closed connection or a read error ends the loop with what
            // has come so far.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const auto got = ::read(client, buffer, sizeof buffer);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // A 204 has no body, so the reply needs no Content-Length.
            const std::string reply = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
            (void)::write(client, reply.data(), reply.size());
            ::close(client);
        }
        request_.set_value(std::move(request));
    }

    int listener_ = -1;
    unsigned short port_ = 0;
    // Must stay declared before requested_, whose initializer takes the future from it. The
    // future's value can be taken once, so request() is called once for each server.
    std::promise<std::string> request_;
    std::future<std::string> requested_ = request_.get_future();
    std::thread thread_;
};

constexpr const char* endpoint_path = "/api/desktop/updates/{{target}}-{{arch}}/{{current_version}}";
constexpr const char* package_path = "/packages/app-1.0.51";

// The HTTPS server, both keys and the signed package are made once for the whole suite, since they
// don't change. Each test gets its own directory with an "old" program, a download cache and an
// event list. A test sets routes on the server, drives an Updater through plug-in commands, then
// runs the program to see which one is in place.
class UpdaterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The directory comes first because the server's certificate, the keys and the package are
        // given paths in it.
        suite_dir_ = std::make_unique<test_kit::TemporaryDirectory>();
        server_ = std::make_unique<test_support::HttpsTestServer>(suite_dir_->path() / "server.pem");
        trusted_ = MinisignKey::generate(suite_dir_->path(), "trusted");
        other_ = MinisignKey::generate(suite_dir_->path(), "other");
        // A program that says which one it is, padded to take many chunks.
        package_ = "#!/bin/sh\necho new\nexit 0\n";
        while (package_.size() < 300'000) package_ += "# padding of the new program's package\n";
        const auto file = suite_dir_->path() / "package";
        test_support::write_text(file, package_);
        trusted_signature_ = trusted_.sign(file);
        other_signature_ = other_.sign(file);
    }
    static void TearDownTestSuite() {
        // The server goes before the directory that holds its certificate.
        server_.reset();
        suite_dir_.reset();
    }

    void SetUp() override {
        // The server outlives the single test, so routes and recorded requests of the previous one
        // must go.
        server_->clear();
        program_ = dir_.path() / "bin" / "app";
        fs::create_directories(program_.parent_path());
        test_support::write_text(program_, "#!/bin/sh\necho old\n");
        // The file has to be executable, since output_of() runs it before any install.
        fs::permissions(program_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        cache_ = dir_.path() / "cache" / "updates";
    }

    // Without endpoints it asks the suite's server at the usual path. With trust_server false no
    // CA file is passed, so the server's certificate must be judged by the system's authorities
    // alone. The events go to this fixture, which must outlive the updater.
    std::shared_ptr<shell::updater::Updater> make_updater(std::vector<std::string> endpoints = {},
                                                          bool trust_server = true) {
        if (endpoints.empty()) endpoints = {server_->base_url() + endpoint_path};
        const auto settings = json{{"endpoints", endpoints}, {"pubkey", test_support::base64(trusted_.public_text())}};
        return std::make_shared<shell::updater::Updater>(
            shell::updater::read_updater_settings(settings),
            shell::updater::UpdaterEnvironment{
                .current_version = app_context::parse_semver("1.0.50"),
                .download_dir = cache_,
                .executable = program_,
                .ca_file = trust_server ? std::optional(server_->certificate_file()) : std::nullopt,
            },
            [this](const std::string& name, const json& payload) {
                // The lock lets events come from another thread than the one that reads them.
                std::lock_guard lock(events_mutex_);
                events_.push_back({name, payload});
            });
    }

    // Sends one command through a plug-in built for this call. What was checked or downloaded
    // lives in the Updater, so successive calls must pass the same one. It has to be owned by a
    // shared_ptr, as shared_from_this() requires; a temporary from make_updater() lasts until the
    // call returns.
    Answer call(shell::updater::Updater& updater, const std::string& command, json args = json::object()) {
        const auto plugin =
            test_kit::plugin_of("updater", shell::updater_commands([&updater] { return updater.shared_from_this(); }));
        const auto answer = test_kit::wait(test_kit::call_later(plugin, command, std::move(args)), 20s);
        EXPECT_NE(answer.error, "no answer") << command;
        return answer;
    }

    // The endpoint template as it must look once expanded, for example
    // /api/desktop/updates/linux-x86_64/1.0.50. The last part is the current_version that
    // make_updater() sets.
    static std::string update_path() { return "/api/desktop/updates/linux-" + machine() + "/1.0.50"; }

    static json offer(const std::string& url, const std::string& signature) {
        return json{{"version", "1.0.51"},
                    {"notes", "Faster boards"},
                    {"pub_date", "2025-05-01T10:00:00Z"},
                    {"url", url},
                    {"signature", test_support::base64(signature)}};
    }

    // The service offers 1.0.51 with the given package answer and signature.
    void serve_update(TestResponse package, const std::string& signature) {
        // The package's address is built from base_url(), since an answer must name a full https
        // address and the port is known only at run time.
        server_->route(update_path(), {.body = offer(server_->base_url() + package_path, signature).dump()});
        server_->route(package_path, std::move(package));
    }

    void download_and_install_signed_package(bool announce_length, bool in_one_call);

    // One entry is the program alone. A second one is a staged file that has not been moved into
    // place or cleaned up.
    long files_beside_program() const {
        return std::distance(fs::directory_iterator(program_.parent_path()), fs::directory_iterator());
    }

    std::vector<Event> events() {
        // Returns a copy taken under the lock, so the caller can walk it while the callback may
        // still add to the list.
        std::lock_guard lock(events_mutex_);
        return events_;
    }

    static inline std::unique_ptr<test_kit::TemporaryDirectory> suite_dir_;
    static inline std::unique_ptr<test_support::HttpsTestServer> server_;
    static inline MinisignKey trusted_;
    static inline MinisignKey other_;
    static inline std::string package_;
    static inline std::string trusted_signature_;
    static inline std::string other_signature_;

    // From here on the members belong to a single test; the static ones above are shared by the
    // suite.
    test_kit::TemporaryDirectory dir_;
    fs::path program_;
    fs::path cache_;
    std::mutex events_mutex_;
    std::vector<Event> events_;
};

TEST_F(UpdaterTest, NoUpdateAnswersNull) {
    server_->route(update_path(), {.status = 204});
    const auto answer = call(*make_updater(), "check");
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.value, json(nullptr));
}

TEST_F(UpdaterTest, PlainHttpIsAskedOnThisMachineOnly) {
    OneNoUpdateAnswer local;
    const auto answer = call(*make_updater({local.base_url() + endpoint_path}), "check",
                             {{"headers", {{"X-Oxel-Install-Id", "3f2a9c1e-0000-4000-8000-1234"}}}});
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.value, json(nullptr));
    // Waits until the server thread has handed over the text, so nothing is compared too early.
    const auto request = local.request();
    EXPECT_TRUE(request.starts_with("GET " + update_path() + " HTTP/1.1\r\n")) << request;
    EXPECT_NE(request.find("X-Oxel-Install-Id: 3f2a9c1e-0000-4000-8000-1234\r\n"), std::string::npos) << request;

    // The refusal names the address with its placeholders already filled in, so the check is made
    // on the expanded endpoint.
    const auto elsewhere = call(*make_updater({"http://updates.example" + std::string(endpoint_path)}), "check");
    EXPECT_EQ(elsewhere.error,
              "only https addresses (or http ones on this machine) are fetched: http://updates.example" + update_path());
}

TEST_F(UpdaterTest, FoundUpdateAnswersItsVersionAndNotesAndTheServerGetsTheInstallId) {
    serve_update({.body = package_}, trusted_signature_);
    const auto answer =
        call(*make_updater(), "check", {{"headers", {{"X-Oxel-Install-Id", "3f2a9c1e-0000-4000-8000-1234"}}}});
    ASSERT_EQ(answer.error, "");
    // The page learns neither the package's address nor its signature; those stay with the
    // updater.
    EXPECT_EQ(answer.value, (json{{"version", "1.0.51"},
                                  {"currentVersion", "1.0.50"},
                                  {"notes", "Faster boards"},
                                  {"pubDate", "2025-05-01T10:00:00Z"}}));
    const auto requests = server_->requests();
    // A check makes one request. The package is not fetched until a download is asked for.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, update_path());
    // The test server keeps header names in lower case, so the lookup uses that spelling.
    EXPECT_EQ(requests[0].headers.at("x-oxel-install-id"), "3f2a9c1e-0000-4000-8000-1234");
}

TEST_F(UpdaterTest, AFailingEndpointFallsBackToTheNext) {
    server_->route("/broken", {.status = 500});
    server_->route(update_path(), {.status = 204});
    // The first endpoint's 500 must not surface, because the second one gives a proper answer.
    const auto answer =
        call(*make_updater({server_->base_url() + "/broken", server_->base_url() + endpoint_path}), "check");
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.value, json(nullptr));

    // With no further endpoint to try, the failure itself becomes the command's answer.
    const auto failing = call(*make_updater({server_->base_url() + "/broken"}), "check");
    EXPECT_EQ(failing.error, "the update server answered HTTP 500");
}

// Checks, downloads with progress on the page's channel and installs the signed package.
void UpdaterTest::download_and_install_signed_package(bool announce_length, bool in_one_call) {
    serve_update({.body = package_, .announce_length = announce_length}, trusted_signature_);
    const auto updater = make_updater();
    ASSERT_EQ(call(*updater, "check").error, "");
    // The value of `onEvent` is the name under which the progress events are then emitted.
    const json channel = {{"onEvent", "update-progress"}};
    if (in_one_call) {
        ASSERT_EQ(call(*updater, "download_and_install", channel).error, "");
    } else {
        ASSERT_EQ(call(*updater, "download", channel).error, "");
        EXPECT_EQ(output_of(program_), "old\n") << "a download alone installs nothing";
        ASSERT_EQ(call(*updater, "install").error, "");
    }

    const auto seen = events();
    ASSERT_GE(seen.size(), 4u) << "Started, several Progress, Finished";
    for (const auto& event : seen) EXPECT_EQ(event.name, "update-progress");
    // Without an announced length the Started event still comes, with a null contentLength.
    EXPECT_EQ(seen.front().payload,
              (json{{"event", "Started"},
                    {"data", {{"contentLength", announce_length ? json(package_.size()) : json(nullptr)}}}}));
    EXPECT_EQ(seen.back().payload, (json{{"event", "Finished"}}));
    // chunkLength is the size of one chunk and not a running total, so the sum must reach the
    // package's 300014 bytes.
    std::size_t downloaded = 0;
    // Skips the Started and Finished events at the ends. The size asserted above keeps both
    // iterator steps within the list.
    for (auto event = seen.begin() + 1; event != seen.end() - 1; ++event) {
        ASSERT_EQ(event->payload.at("event"), "Progress");
        downloaded += event->payload.at("data").at("chunkLength").get<std::size_t>();
    }
    EXPECT_EQ(downloaded, package_.size());

    EXPECT_EQ(output_of(program_), "new\n");
    EXPECT_TRUE(empty_or_missing(cache_)) << "the installed package is not kept";
    // The staged copy has become the program, so nothing is left beside it.
    EXPECT_EQ(files_beside_program(), 1);
}

TEST_F(UpdaterTest, DownloadReportsProgressInOrderThenTheSignedPackageInstalls) {
    download_and_install_signed_package(true, false);
}

TEST_F(UpdaterTest, DownloadOfUnknownLengthAndInstallInOneCall) { download_and_install_signed_package(false, true); }

TEST_F(UpdaterTest, RefusedPackagesLeaveTheInstalledProgramUntouched) {
    auto tampered = package_;
    // The offset lies in the padding, where no '!' occurs, so the content changes while the length
    // and the script stay the same. It takes the signature to notice.
    tampered[150'000] = '!';
    struct Case {
        const char* name;
        // Sets the server's routes for the case. It runs inside the loop, after clear(), so that
        // cases don't see each other's routes.
        std::function<void()> serve;
        const char* error;  // of the check when check_fails, else of the download
        bool check_fails = false;
    };
    const std::vector<Case> cases = {
        {"tampered package", [&] { serve_update({.body = tampered}, trusted_signature_); },
         "the update package was refused: the file does not match its signature"},
        {"signed by another key", [&] { serve_update({.body = package_}, other_signature_); },
         "the update package was refused: the signature was made with another key"},
        {"truncated download", [&] { serve_update({.body = package_, .cut_after = 100'000}, trusted_signature_); },
         "was cut short"},
        {"http package address",
         [&] {
             // Swaps the five letters of "https" for "http" and keeps host and port. The check
             // already refuses such an address, so no package route is needed.
             auto url = server_->base_url().replace(0, 5, "http") + package_path;
             server_->route(update_path(), {.body = offer(url, trusted_signature_).dump()});
         },
         "the update package's address is not an https address: http://", true},
        {"redirect to an http address",
         [&] {
             // The offered address is https here, so the check passes and the refusal has to come
             // when the download meets the redirect.
             const auto http = server_->base_url().replace(0, 5, "http") + package_path;
             serve_update({.status = 302, .headers = {{"Location", http}}}, trusted_signature_);
         },
         "was redirected to an address that is not https"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_->clear();
        c.serve();
        // A new updater for each case, so that no offer or download is carried over from the one
        // before.
        const auto updater = make_updater();
        const auto checked = call(*updater, "check");
        if (c.check_fails) {
            EXPECT_NE(checked.error.find(c.error), std::string::npos) << checked.error;
        } else {
            ASSERT_EQ(checked.error, "");
            const auto downloaded = call(*updater, "download_and_install", {{"onEvent", "progress"}});
            EXPECT_NE(downloaded.error.find(c.error), std::string::npos) << downloaded.error;
            // A refused download must not count as downloaded, or a later install could still pick
            // it up.
            EXPECT_EQ(call(*updater, "install").error, "no update has been downloaded");
        }
        EXPECT_EQ(output_of(program_), "old\n");
        EXPECT_TRUE(empty_or_missing(cache_)) << "a refused or partial package is deleted";
    }
}

TEST_F(UpdaterTest, AnInstallInterruptedAfterTheDownloadLeavesTheOldProgramRunnable) {
    serve_update({.body = package_}, trusted_signature_);
    const auto updater = make_updater();
    ASSERT_EQ(call(*updater, "check").error, "");
    ASSERT_EQ(call(*updater, "download").error, "");

    // The process dies with the new program written beside the old one, not yet in its place.
    const pid_t child = ::fork();
    // SIGKILL ends the child without running destructors, so the staged file stays behind. If
    // staging throws, the child leaves through _exit(), which skips the exit handlers and the rest
    // of the test run it copied from the parent.
    if (child == 0) {
        try {
            auto staged = shell::updater::StagedExecutable::stage(cache_ / "package", program_);
            ::raise(SIGKILL);
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells the intended kill from the _exit(1) that follows a failed staging.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(files_beside_program(), 2) << "the new program, staged";
    EXPECT_EQ(output_of(program_), "old\n");

    // The next attempt replaces what the killed one left.
    ASSERT_EQ(call(*updater, "install").error, "");
    EXPECT_EQ(output_of(program_), "new\n");
    EXPECT_EQ(files_beside_program(), 1);
}

TEST_F(UpdaterTest, APackageChangedAfterTheDownloadIsRefusedAtInstall) {
    serve_update({.body = package_}, trusted_signature_);
    const auto updater = make_updater();
    ASSERT_EQ(call(*updater, "check").error, "");
    ASSERT_EQ(call(*updater, "download").error, "");
    // The download had already passed its signature check, so this shows that install checks the
    // file again and does not rely on the earlier result.
    test_support::write_text(cache_ / "package", "#!/bin/sh\necho changed\n");

    EXPECT_EQ(call(*updater, "install").error, "the update package was refused: the file does not match its signature");
    EXPECT_EQ(output_of(program_), "old\n");
    // The refusal leaves no staged copy beside the program.
    EXPECT_EQ(files_beside_program(), 1);
}

TEST_F(UpdaterTest, TheServersCertificateIsVerified) {
    server_->route(update_path(), {.status = 204});
    const auto answer = call(*make_updater({}, false), "check");
    EXPECT_NE(answer.error.find("certificate"), std::string::npos) << answer.error;
    // The handshake fails before any HTTP is sent, so the server must not have recorded a request.
    EXPECT_TRUE(server_->requests().empty());
}

TEST_F(UpdaterTest, RefusesCallsOutOfOrderAndBadArguments) {
    // No routes are set: each call below must be refused before the network is used, which the
    // last line confirms.
    const auto updater = make_updater();
    EXPECT_EQ(call(*updater, "download").error, "there is no update to download: check for one first");
    EXPECT_EQ(call(*updater, "install").error, "no update has been downloaded");

    const auto headers_error =
        "invalid argument `headers` for command `plugin:updater|check`: expected an object of "
        "header names and texts";
    // In turn: a text in place of an object, a number as a value, a value whose line break would
    // begin a second header, and a name with a space, which HTTP does not allow.
    for (const auto& headers : {json("X-Oxel-Install-Id: 1"), json{{"X-Oxel-Install-Id", 1}},
                                json{{"X-Oxel-Install-Id", "1\r\nX-Injected: yes"}}, json{{"Bad Name", "1"}}}) {
        EXPECT_EQ(call(*updater, "check", {{"headers", headers}}).error, headers_error) << headers;
    }
    // The type of `onEvent` is judged before the order of calls: no check was made here either,
    // yet the error is about the argument.
    EXPECT_EQ(call(*updater, "download", {{"onEvent", 7}}).error,
              "invalid argument `onEvent` for command `plugin:updater|download`: expected a string");
    EXPECT_TRUE(server_->requests().empty());
}

TEST(UpdaterPlugin, TheTableHoldsTheCommandsTheCapabilitySetGrants) {
    // Compares names on both sides, so a command added to the plug-in has to be granted as well,
    // and a grant needs its command.
    EXPECT_EQ(test_kit::command_names(shell::updater_plugin()), test_kit::granted_names("updater"));
}

}  // namespace
