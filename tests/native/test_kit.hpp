#pragma once
// What the native tests share: the answer sink, calls routed through a command table as the
// bridge routes them, application cores, the platform's fakes for the page commands, and
// temporary directories and homes.

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "context/app_context.hpp"
#include "lib/commands.hpp"
#include "platform/fake_dock_tile.hpp"
#include "platform/fake_idle_time.hpp"
#include "platform/fake_sound_player.hpp"
#include "platform/fake_system_opener.hpp"
#include "platform/fake_user_notification_center.hpp"
#include "shell/engine/app_core.hpp"
#include "shell/engine/command_table.hpp"
#include "shell/engine/plugin.hpp"

namespace test_kit {

using nlohmann::json;

struct Answer {
    std::optional<json> value;  // set when the call resolved
    std::string error;          // the rejection's text otherwise

    bool operator==(const Answer&) const = default;
};

inline Answer resolved(json value) { return {std::move(value), {}}; }

inline std::ostream& operator<<(std::ostream& out, const Answer& answer) {
    return out << (answer.value ? "value " + answer.value->dump() : "error \"" + answer.error + "\"");
}

// Keeps the first answer of a call, from whichever thread it comes.
class PromisedSink final : public shell::ReplySink {
public:
    std::future<Answer> future() { return promise_.get_future(); }
    void answer(std::optional<shell::AnswerValue> value, std::string error) override {
        if (answered_.exchange(true)) return;
        promise_.set_value({value ? std::optional(value->json()) : std::nullopt, std::move(error)});
    }

private:
    std::atomic<bool> answered_{false};
    std::promise<Answer> promise_;
};

inline std::shared_ptr<shell::detail::AppCore> new_core() {
    return std::make_shared<shell::detail::AppCore>(
        app_context::build_context(app_context::AssetTable{app_context::built_in_asset_data()}));
}

// One core for the whole test program, never destroyed: a worker of its runtime may let go of
// the last handle after a test ended, and a pool cannot join its own thread.
inline std::shared_ptr<shell::detail::AppCore> core() {
    static const auto* shared = new std::shared_ptr<shell::detail::AppCore>(new_core());
    return *shared;
}

// The table's answer to a call of `name` from the window `main` of the application's page,
// routed as the bridge routes it (capabilities, main thread or worker).
inline std::future<Answer> call_later(const shell::CommandTable& table, const std::string& name, json args,
                                      const std::shared_ptr<shell::detail::AppCore>& app = core()) {
    auto sink = std::make_shared<PromisedSink>();
    auto answer = sink->future();
    shell::route_call(table, app->context.capabilities, app->runtime,
                      shell::CommandCall{name, std::move(args), "main", "oxapp://localhost/index.html",
                                         shell::AppHandle{app}, shell::Responder{sink}});
    return answer;
}

// An unanswered call gives the error "no answer".
inline Answer wait(std::future<Answer> answer, std::chrono::seconds timeout = std::chrono::seconds(5)) {
    if (answer.wait_for(timeout) != std::future_status::ready) return {std::nullopt, "no answer"};
    return answer.get();
}

inline void add(shell::CommandTable& table, std::string_view prefix, const std::vector<shell::Command>& commands) {
    if (const auto status = table.add_all(prefix, commands); !status.ok()) throw std::logic_error(status.message());
}

// The table the shell builds from the program's commands and the plug-ins'.
inline shell::CommandTable table_of(const std::vector<shell::Command>& own, const std::vector<shell::Plugin>& plugins) {
    shell::CommandTable table;
    add(table, "", own);
    for (const auto& plugin : plugins) add(table, "plugin:" + plugin.name + "|", plugin.commands);
    return table;
}

inline shell::CommandTable table_of(const shell::Plugin& plugin) { return table_of({}, {plugin}); }

// A plug-in with only these commands.
inline shell::Plugin plugin_of(std::string name, std::vector<shell::Command> commands) {
    shell::Plugin plugin;
    plugin.name = std::move(name);
    plugin.commands = std::move(commands);
    return plugin;
}

// The plug-in's answer to "plugin:NAME|COMMAND".
inline std::future<Answer> call_later(const shell::Plugin& plugin, const std::string& command, json args,
                                      const std::shared_ptr<shell::detail::AppCore>& app = core()) {
    return call_later(table_of(plugin), "plugin:" + plugin.name + "|" + command, std::move(args), app);
}

inline Answer call(const shell::Plugin& plugin, const std::string& command, json args = json::object(),
                   const std::shared_ptr<shell::detail::AppCore>& app = core()) {
    return wait(call_later(plugin, command, std::move(args), app));
}

// The rejection of a command the plug-in does not have.
inline std::string not_found(const shell::Plugin& plugin, const std::string& command) {
    return shell::command_not_found_message("plugin:" + plugin.name + "|" + command);
}

// One command of a plug-in's, registered alone.
inline Answer call(const std::string& plugin, shell::Command command, json args = json::object(),
                   std::chrono::seconds timeout = std::chrono::seconds(5)) {
    const auto name = "plugin:" + plugin + "|" + command.name;
    shell::CommandTable table;
    add(table, "plugin:" + plugin + "|", {std::move(command)});
    return wait(call_later(table, name, std::move(args)), timeout);
}

// The plug-in's command names, and those the program's capability set grants under it.
inline std::set<std::string> command_names(const shell::Plugin& plugin) {
    std::set<std::string> names;
    for (const auto& command : plugin.commands) names.insert(command.name);
    return names;
}
inline std::set<std::string> granted_names(const std::string& plugin) {
    const auto prefix = "plugin:" + plugin + "|";
    std::set<std::string> names;
    for (const auto& command : core()->context.capabilities.allowed_commands()) {
        if (command.starts_with(prefix)) names.insert(command.substr(prefix.size()));
    }
    return names;
}

// The platform's fakes behind the program's page commands, and the table of those commands.
struct PageCommands {
    platform::FakeDockTile dock;
    platform::FakeSystemOpener opener{true};
    platform::FakeIdleTime idle;
    platform::FakeUserNotificationCenter center;
    platform::FakeSoundPlayer sound_player;
    app_lib::PlatformServices services{dock, opener, idle, center, sound_player};
    shell::CommandTable table = table_of(app_lib::page_commands(services), {});

    // Drops what the fakes recorded.
    void forget() {
        dock.labels_set.clear();
        opener.opened.clear();
        opener.revealed.clear();
        center.added.clear();
        center.removals.clear();
        center.requested_options.clear();
        sound_player.loads.clear();
        sound_player.calls->clear();
    }
};

// A fresh directory below the system's temporary directory, removed with the object.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "oxel-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
        path_ = std::filesystem::canonical(pattern);
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// HOME and the XDG base directories point into a fresh directory while the object lives.
class TemporaryHome {
public:
    TemporaryHome() {
        for (const auto& [name, below] : variables) {
            const char* old = std::getenv(name);
            saved_.push_back(old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            ::setenv(name, (directory_.path() / below).c_str(), 1);
        }
    }
    ~TemporaryHome() {
        for (std::size_t i = 0; i < std::size(variables); ++i) {
            if (saved_[i]) {
                ::setenv(variables[i].name, saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(variables[i].name);
            }
        }
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& path() const { return directory_.path(); }

private:
    struct Variable {
        const char* name;
        const char* below;
    };
    static constexpr Variable variables[] = {{"HOME", ""},
                                             {"XDG_CONFIG_HOME", ".config"},
                                             {"XDG_DATA_HOME", ".local/share"},
                                             {"XDG_CACHE_HOME", ".cache"},
                                             {"XDG_STATE_HOME", ".local/state"}};

    TemporaryDirectory directory_;
    std::vector<std::optional<std::string>> saved_;
};

inline std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_kit
