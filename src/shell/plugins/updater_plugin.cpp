#include "shell/plugins/updater_plugin.hpp"

#include <memory>

#include "base/logging.hpp"
#include "context/app_context.hpp"
#include "shell/engine/app_paths.hpp"
#include "shell/update/updater.hpp"

namespace shell {

namespace {

struct UpdaterSlot {
    std::shared_ptr<updater::Updater> updater;
    std::string unavailable_reason;  // why there is none
};

updater::UpdaterEnvironment environment_of(const AppHandle& app, const nlohmann::json& settings) {
    const auto& identity = app.context().config.identity;
    return updater::UpdaterEnvironment{
        .current_version = identity.version,
        .download_dir = app_cache_dir(identity.identifier) / "updates",
        .executable = std::filesystem::read_symlink("/proc/self/exe"),
        .ca_file = updater::read_ca_file(settings),
    };
}

}  // namespace

Plugin updater_plugin() {
    auto slot = std::make_shared<UpdaterSlot>();
    Plugin plugin;
    plugin.name = "updater";
    plugin.setup = [slot](AppHandle app, const nlohmann::json& settings) {
        try {
            slot->updater = std::make_shared<updater::Updater>(
                updater::read_updater_settings(settings), environment_of(app, settings),
                [app](const std::string& event, const nlohmann::json& payload) { (void)app.emit(event, payload); });
        } catch (const std::exception& error) {
            slot->unavailable_reason = error.what();
            base::logging::error("shell::updater", std::string("the updater is not available: ") + error.what());
        }
    };
    for (const auto& name : updater::Updater::command_names()) {
        plugin.commands.push_back({name,
                                   [slot, name](CommandCall& call, const CommandArgs&) -> nlohmann::json {
                                       if (!slot->updater) {
                                           throw CommandFailure("the updater is not available: " +
                                                                slot->unavailable_reason);
                                       }
                                       return slot->updater->run(name, call);
                                   },
                                   Runs::on_worker});
    }
    plugin.exit = [slot](AppHandle) {
        if (slot->updater) slot->updater->cancel();
    };
    return plugin;
}

}  // namespace shell
