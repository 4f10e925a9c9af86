/*
 * Puts the program together and hands control to its event loop. `run` first obtains the platform
 * services, then registers plug-ins, page commands, the window-event handler and the set-up hook
 * on one builder. The context is made separately, through the startup-thread helper, with the
 * caller's plug-in settings laid over the built-in ones. Builder and context meet in `build`, and
 * the application that comes out runs with everything registered before.
 */
#include "lib/app_lib.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "context/app_context.hpp"
#include "context/startup_thread.hpp"
#include "lib/commands.hpp"
#include "lib/navigation_guard.hpp"
#include "lib/second_instance.hpp"
#include "lib/setup_hook.hpp"
#include "lib/window_rules.hpp"
#include "notifications/chat_notifications.hpp"
#include "platform/dock_tile.hpp"
#include "platform/idle_time.hpp"
#include "platform/process_arguments.hpp"
#include "platform/sound_player.hpp"
#include "platform/system_opener.hpp"
#include "settings.hpp"
#include "shell/engine/builder.hpp"
#include "shell/plugins/core_plugins.hpp"
#include "shell/plugins/deep_link_plugin.hpp"
#include "shell/plugins/dialog_plugin.hpp"
#include "shell/plugins/fs_plugin.hpp"
#include "shell/plugins/logging_plugin.hpp"
#include "shell/plugins/notification_plugin.hpp"
#include "shell/plugins/opener_plugin.hpp"
#include "shell/plugins/process_plugin.hpp"
#include "shell/plugins/single_instance.hpp"
#include "shell/plugins/store_plugin.hpp"
#include "shell/plugins/updater_plugin.hpp"
#include "shell/plugins/window_state_plugin.hpp"

namespace app_lib {

namespace {

// A WebDriver session starts the program with this flag.
bool started_for_automation() {
    // The match is on a whole argument, at any position: `--automation` counts, `--automation=1`
    // does not.
    const auto arguments = platform::process_arguments();
    return std::find(arguments.begin(), arguments.end(), "--automation") != arguments.end();
}

}  // namespace

void run(app_context::PluginSettings replaced_plugin_settings, app_context::AssetTableData page) {
    // Static storage keeps these objects in place for the rest of the process: `services` refers
    // to them, and the page commands hold a pointer to `services`.
    static const auto dock_tile = platform::make_linux_dock_tile(std::string(app_context::settings::bundle_identifier) + ".desktop");
    static const auto opener = platform::make_linux_system_opener();
    static const auto idle_time = platform::make_linux_idle_time();
    static const auto sound_player = platform::make_gstreamer_sound_player();
    static const PlatformServices services{*dock_tile, *opener, *idle_time, chat_notifications::current_center(),
                                           *sound_player};
    // Static so that the captureless hand-over callback below can name it. It starts from this
    // process's own arguments; those of later launches reach it through `handle_launch`.
    static const shell::DeepLinks deep_links{platform::process_arguments()};
    // Resources the page holds by id; "plugin:resources|close" closes any of them.
    const auto resources = std::make_shared<shell::ResourceTable>();

    shell::Builder builder;
    // Plug-in order: single instance, nav-guard, then the command handler; then updater, store,
    // process, notification, window state, opener, deep link, dialogs, file access, logging.
    // Links of the scheme `oxel` among a hand-over's arguments are for the deep-link plug-in:
    // this callback is where they reach it. The shell's core plug-ins come last.
    builder.plugin(shell::single_instance_plugin(
        platform::process_arguments(), [](shell::AppHandle app, const shell::LaunchRequest& launch) {
            // Has to happen here, since `on_second_instance` ignores the arguments it is given.
            deep_links.handle_launch(app, launch.arguments);
            on_second_instance(app, launch.arguments, launch.working_directory);
        }));
    builder.plugin(nav_guard_plugin());
    builder.commands(page_commands(services));
    builder.plugin(shell::updater_plugin());
    // The same table goes to the file-access and core plug-ins below; with a table apiece, one
    // close command could not reach the ids of all of them.
    builder.plugin(shell::store_plugin(resources));
    builder.plugin(shell::process_plugin(shell::system_process_control(platform::process_arguments())));
    builder.plugin(shell::notification_plugin(chat_notifications::current_center()));
    builder.plugin(shell::window_state_plugin());
    builder.plugin(shell::opener_plugin(*opener));
    builder.plugin(deep_links.plugin());
    builder.plugin(shell::dialog_plugin(platform::make_gtk_dialogs()));
    builder.plugin(shell::fs_plugin(resources));
    builder.plugin(shell::logging_plugin());
    for (auto& plugin : shell::core_plugins(resources)) builder.plugin(std::move(plugin));
    builder.on_window_event(handle_window_event);
    builder.setup(setup_shell);
    builder.options(shell::ShellOptions{.automation = started_for_automation()});

    // `page` is copied into the lambda, whereas the replaced settings are captured by reference
    // and moved from, so they are spent once it has run.
    auto context = app_context::build_context_on_startup_thread([&replaced_plugin_settings, page] {
        auto built = app_context::build_context(app_context::AssetTable{page});
        // Assigns the whole entry instead of merging: a built-in setting that the replacement
        // leaves out is gone for that plug-in.
        for (auto& [plugin, settings] : replaced_plugin_settings) built.config.plugins[plugin] = std::move(settings);
        return built;
    });

    // Covers building and running alike, but only for `BuildError`; the message goes to stderr and
    // the process ends with status 1.
    try {
        auto app = builder.build(std::move(context));
        app.run(handle_run_event);
    } catch (const shell::BuildError& error) {
        std::fprintf(stderr, "error while running the application: %s\n", error.what());
        std::exit(1);
    }
}

}  // namespace app_lib
