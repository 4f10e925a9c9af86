// libFuzzer target: arbitrary command names and arguments through the bridge's dispatch,
// program commands (on the platform's fake backends) and the plug-ins of the store, process,
// dialogs (fake), file access and resources, in a temporary home.
//
// An input is a list of calls, one a line: the command name, a space, then the arguments as
// JSON (text that is not JSON is passed as a JSON string). A line starting with "!" comes from
// a page the shell did not serve. Every call must be answered within five seconds, and the
// directory beside the home must be as it was after each input.

#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/fake_dialogs.hpp"
#include "shell/plugins/dialog_plugin.hpp"
#include "shell/plugins/fs_plugin.hpp"
#include "shell/plugins/image_plugin.hpp"
#include "shell/plugins/process_plugin.hpp"
#include "shell/plugins/store_plugin.hpp"
#include "test_kit.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t most_calls = 16;
constexpr auto answer_timeout = std::chrono::seconds(5);
constexpr std::string_view local_page = "oxapp://localhost/index.html";
constexpr std::string_view remote_page = "https://example.com/";

[[noreturn]] void fail(const std::string& problem) {
    std::fprintf(stderr, "dispatch_fuzzer: %s\n", problem.c_str());
    std::abort();
}

// One call's answer; more than one is a fault.
class AwaitedAnswer final : public shell::ReplySink {
public:
    void answer(std::optional<shell::AnswerValue> value, std::string) override {
        if (value && !value->is_string && json::parse(value->text, nullptr, false).is_discarded()) {
            fail("an answer is not JSON");
        }
        std::lock_guard lock(mutex_);
        if (++answers_ > 1) fail("a call was answered twice");
        answered_.notify_all();
    }
    bool wait() {
        std::unique_lock lock(mutex_);
        return answered_.wait_for(lock, answer_timeout, [&] { return answers_ > 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    int answers_ = 0;
};

struct Sandbox {
    fs::path root;
    fs::path home;
    fs::path outside;
};

Sandbox make_sandbox() {
    // Lives as long as the process: libFuzzer ends it without unwinding.
    static const test_kit::TemporaryDirectory directory;
    const fs::path& root = directory.path();
    Sandbox sandbox{root, root / "home", root / "outside"};
    fs::create_directories(sandbox.outside);
    std::ofstream(sandbox.outside / "secret.txt") << "secret";
    ::setenv("HOME", sandbox.home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (sandbox.home / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (sandbox.home / ".local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (sandbox.home / ".cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (sandbox.home / ".local/state").c_str(), 1);
    return sandbox;
}

// A home with a file, a folder, a link out of it and a dangling link out of it.
void reset_home(const Sandbox& sandbox) {
    // A save of the previous input's stores may still be writing there.
    std::error_code error;
    for (int attempt = 0; fs::remove_all(sandbox.home, error), error && attempt < 100; ++attempt) {
    }
    if (error) fail("cannot empty the home: " + error.message());
    fs::create_directories(sandbox.home / "Downloads");
    fs::create_directories(sandbox.home / ".local/share");
    std::ofstream(sandbox.home / "note.txt") << "note";
    fs::create_symlink(sandbox.outside, sandbox.home / "link-out");
    fs::create_symlink(sandbox.outside / "new.txt", sandbox.home / "dangling-out");
}

// Beside the home (which the scope lets the page remove) only the untouched directory.
void check_outside_untouched(const Sandbox& sandbox) {
    for (const auto& entry : fs::directory_iterator(sandbox.root)) {
        if (entry.path() != sandbox.home && entry.path() != sandbox.outside) fail("a command wrote beside the home");
    }
    std::size_t outside_entries = 0;
    for (const auto& entry : fs::directory_iterator(sandbox.outside)) {
        (void)entry;
        ++outside_entries;
    }
    std::ifstream secret(sandbox.outside / "secret.txt");
    const std::string text{std::istreambuf_iterator<char>(secret), std::istreambuf_iterator<char>()};
    if (outside_entries != 1 || text != "secret") fail("a command reached outside the home");
}

shell::Plugin answering_process_plugin() {
    return shell::process_plugin(
        shell::ProcessControl{.exit = [](shell::AppHandle, int) {}, .restart = [](shell::AppHandle) {}});
}

struct Harness {
    Sandbox sandbox = make_sandbox();
    test_kit::PageCommands fakes;
    std::shared_ptr<shell::detail::AppCore> core = test_kit::new_core();
    shell::CommandTable table;

    // Fresh plug-ins for each input, so no state carries over.
    void install_plugins() {
        const auto resources = std::make_shared<shell::ResourceTable>();
        core->plugins = {shell::store_plugin(resources), answering_process_plugin(),
                         shell::dialog_plugin(std::make_shared<platform::FakeDialogs>()), shell::fs_plugin(resources),
                         shell::resources_plugin(resources)};
        for (auto& plugin : core->plugins) {
            if (plugin.setup) plugin.setup(shell::AppHandle{core}, nullptr);
        }
        table = test_kit::table_of(app_lib::page_commands(fakes.services), core->plugins);
    }

    void call(std::string_view line) {
        const bool remote = line.starts_with('!');
        if (remote) line.remove_prefix(1);
        const auto space = line.find(' ');
        const std::string name{line.substr(0, space)};
        const std::string text{space == std::string_view::npos ? std::string_view{} : line.substr(space + 1)};
        auto args = json::parse(text, nullptr, false);
        if (args.is_discarded()) args = text;

        auto answer = std::make_shared<AwaitedAnswer>();
        shell::route_call(table, core->context.capabilities, core->runtime,
                          shell::CommandCall{name, std::move(args), "main",
                                             std::string(remote ? remote_page : local_page), shell::AppHandle{core},
                                             shell::Responder{answer}});
        if (!answer->wait()) fail("no answer to " + name);
    }
};

Harness* harness = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    harness = new Harness();  // lives as long as the process: workers may still hold the core
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(harness->sandbox.root, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reset_home(harness->sandbox);
    harness->install_plugins();
    std::string_view input{reinterpret_cast<const char*>(data), size};
    for (std::size_t calls = 0; !input.empty() && calls < most_calls; ++calls) {
        const auto end = input.find('\n');
        harness->call(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    check_outside_untouched(harness->sandbox);
    harness->fakes.forget();
    return 0;
}
