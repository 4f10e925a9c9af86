/*
 * Exposes the updater's steps as commands that run on workers. Set-up tries to build one updater
 * from the settings and the running application; commands and the exit hook reach it through a
 * shared slot. If building it fails, the reason is kept and every command answers with it.
 */
#include "shell/plugins/updater_plugin.hpp"

#include <memory>

#include "base/logging.hpp"
#include "context/app_context.hpp"
#include "shell/engine/app_paths.hpp"
#include "shell/update/updater.hpp"

namespace shell {

namespace {

// Set-up fills one of the two: the updater on success, the reason on failure.
struct UpdaterSlot {
    std::shared_ptr<updater::Updater> updater;
    std::string unavailable_reason;  // why there is none
};

// Throws when the link to the running executable cannot be read; set-up treats that like bad
// settings.
updater::UpdaterEnvironment environment_of(const AppHandle& app, const nlohmann::json& settings) {
    const auto& identity = app.context().config.identity;
    return updater::UpdaterEnvironment{
        .current_version = identity.version,
        .download_dir = app_cache_dir(identity.identifier) / "updates",
        .executable = std::filesystem::read_symlink("/proc/self/exe"),
        .ca_file = updater::read_ca_file(settings),
    };
}

// Reads the call's options, then runs the step; a failure of the step is logged.
Command updater_command(const UpdaterOf& updater_of, std::string name, updater::OptionsRead read,
                        nlohmann::json (updater::Updater::*step)(const updater::CallOptions&)) {
    return {std::move(name),
            [updater_of, read, step](CommandCall& call, const CommandArgs&) -> nlohmann::json {
                // Fetching the updater and reading the options stay outside the try block, so
                // their failures reach the caller without a log entry here. The local pointer
                // keeps the updater alive during the step.
                const auto updater = updater_of();
                const auto options = updater::read_call_options(call, read);
                try {
                    return ((*updater).*step)(options);
                } catch (const std::exception& error) {
                    base::logging::error("shell::updater", call.name + ": " + error.what());
                    // Rethrown so that the caller still gets the failure after it is logged.
                    throw;
                }
            },
            Runs::on_worker};
}

}  // namespace

std::vector<Command> updater_commands(UpdaterOf updater) {
    using updater::OptionsRead;
    using updater::Updater;
    // Each entry names the options its step takes; install reads none.
    return {
        updater_command(updater, "check", OptionsRead::headers, &Updater::check),
        updater_command(updater, "download", OptionsRead::progress_and_headers, &Updater::download),
        updater_command(updater, "install", OptionsRead::none, &Updater::install),
        updater_command(updater, "download_and_install", OptionsRead::progress_and_headers,
                        &Updater::download_and_install),
    };
}

Plugin updater_plugin() {
    auto slot = std::make_shared<UpdaterSlot>();
    Plugin plugin;
    plugin.name = "updater";
    plugin.setup = [slot](AppHandle app, const nlohmann::json& settings) {
        // Nothing derived from std::exception leaves set-up, so a bad updater configuration does
        // not fail the plug-in's set-up.
        try {
            slot->updater = std::make_shared<updater::Updater>(
                updater::read_updater_settings(settings), environment_of(app, settings),
                [app](const std::string& event, const nlohmann::json& payload) { (void)app.emit(event, payload); });
        } catch (const std::exception& error) {
            slot->unavailable_reason = error.what();
            base::logging::error("shell::updater", std::string("the updater is not available: ") + error.what());
        }
    };
    plugin.commands = updater_commands([slot] {
        // Checked at each call, because this lambda is created before set-up has run.
        if (!slot->updater) throw CommandFailure("the updater is not available: " + slot->unavailable_reason);
        return slot->updater;
    });
    plugin.exit = [slot](AppHandle) {
        // There is nothing to cancel when set-up failed.
        if (slot->updater) slot->updater->cancel();
    };
    return plugin;
}

}  // namespace shell
