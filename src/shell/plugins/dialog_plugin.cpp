/*
 * Turns the page's open, save and message commands into requests for platform::Dialogs and answers
 * when the dialog closes. Arguments are read and checked first, in the command itself, so a bad
 * one fails before anything is shown. The finished request then goes to the main thread, where the
 * dialog opens, and the closing callback resolves a copy of the call's responder. The command
 * itself returns no value in the meantime.
 */
#include "shell/plugins/dialog_plugin.hpp"

#include "context/app_context.hpp"
#include "shell/engine/command_args.hpp"
#include "shell/engine/plugin_args.hpp"
#include "shell/engine/web_view_window.hpp"

namespace shell {

namespace {

// Called from the main-thread tasks, so the window is looked up when the dialog opens; nullptr
// when the label leads to no web view window.
GtkWindow* parent_window(const CommandCall& call) {
    const auto* window = as_web_view_window(call.app.get_window(call.window_label));
    return window != nullptr ? window->native() : nullptr;
}

using nlohmann::json;

// A missing or null list means no filters; one malformed entry fails the whole call instead of
// being dropped.
std::vector<platform::FileFilter> filters_argument(const PluginArgs& args) {
    const auto& value = args.value_or_null("filters");
    if (value.is_null()) return {};
    // The code after each use relies on fail not returning: the loop would otherwise read members
    // that the checks found missing.
    const auto invalid = [&] { args.fail("filters", "expected a list of {name, extensions}"); };
    if (!value.is_array()) invalid();
    std::vector<platform::FileFilter> filters;
    for (const auto& item : value) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("extensions") ||
            !item["extensions"].is_array()) {
            invalid();
        }
        platform::FileFilter filter{item["name"].get<std::string>(), {}};
        for (const auto& extension : item["extensions"]) {
            // An empty extension is refused as well as one that is not a string.
            if (!extension.is_string() || extension.get<std::string>().empty()) invalid();
            filter.extensions.push_back(extension.get<std::string>());
        }
        filters.push_back(std::move(filter));
    }
    return filters;
}

platform::FileDialogRequest file_request(const CommandCall& call, platform::FileDialogKind kind) {
    const PluginArgs args{call.name, call.args};
    platform::FileDialogRequest request;
    request.kind = kind;
    // Save requests leave multiple and directory as the request type sets them, whatever the page
    // sent.
    if (kind == platform::FileDialogKind::Open) {
        request.multiple = args.optional_boolean("multiple").value_or(false);
        request.directory = args.optional_boolean("directory").value_or(false);
    }
    // Must come after the directory option is read, since an open dialog for folders has its own
    // title.
    const auto default_title = kind == platform::FileDialogKind::Save ? "Save File"
                               : request.directory          ? "Select Folder"
                                                            : "Open File";
    request.title = args.optional_string("title").value_or(default_title);
    request.default_path = args.optional_string("defaultPath");
    request.filters = filters_argument(args);
    return request;
}

platform::MessageKind message_kind(const PluginArgs& args) {
    // A missing kind counts as "info"; an unknown word is an error, not a fallback.
    const auto kind = args.optional_string("kind").value_or("info");
    if (kind == "info") return platform::MessageKind::Info;
    if (kind == "warning") return platform::MessageKind::Warning;
    if (kind == "error") return platform::MessageKind::Error;
    args.fail("kind", R"(expected "info", "warning" or "error")");
}

platform::MessageRequest message_request(const CommandCall& call, const std::string& default_title) {
    const PluginArgs args{call.name, call.args};
    platform::MessageRequest request;
    // The message is the one argument here without a default.
    request.message = CommandArgs{call.name, call.args}.string("message");
    request.title = args.optional_string("title").value_or(default_title);
    request.kind = message_kind(args);
    request.ok_label = args.optional_string("okLabel").value_or("OK");
    return request;
}

// Open answers a path, or a list of them when several may be chosen; save one path.
json chosen_answer(const platform::FileDialogRequest& request, const std::optional<std::vector<std::string>>& chosen) {
    // A dialog closed without a choice resolves with null; it does not reject.
    if (!chosen || chosen->empty()) return nullptr;
    // The shape follows the request, not the number chosen: one file "/a" gives ["/a"] with
    // multiple set and "/a" without.
    if (request.multiple) return *chosen;
    return chosen->front();
}

base::Status choose_files(const std::shared_ptr<platform::Dialogs>& dialogs, const CommandCall& call, bool open) {
    auto request = file_request(call, open ? platform::FileDialogKind::Open : platform::FileDialogKind::Save);
    // The task may run after the command has returned, so it holds its own copies of the dialogs
    // pointer, request and call. The returned status tells only whether the task was accepted.
    return call.app.run_on_main_thread([dialogs, request, call] {
        dialogs->choose_files(parent_window(call), request,
                              [request, responder = call.responder](auto chosen) mutable {
                                  responder.resolve(chosen_answer(request, chosen));
                              });
    });
}

base::Status show_message(const std::shared_ptr<platform::Dialogs>& dialogs, const CommandCall& call, const std::string& default_title) {
    auto request = message_request(call, default_title);
    return call.app.run_on_main_thread([dialogs, request, call] {
        // The answer is null because a message box has a single button label and nothing to report
        // but its closing.
        dialogs->show_message(parent_window(call), request,
                              [responder = call.responder]() mutable { responder.resolve(nullptr); });
    });
}

}  // namespace

Plugin dialog_plugin(std::shared_ptr<platform::Dialogs> dialogs) {
    // The name is known only at setup, after the command lambdas are built, so they share this
    // string and read it when a message is shown.
    auto product_name = std::make_shared<std::string>();
    Plugin plugin;
    plugin.name = "dialog";
    plugin.setup = [product_name](AppHandle app, const json&) {
        *product_name = app.context().config.identity.product_name;
    };
    // Answered when the user closes the dialog.
    const auto answered_later = [](const base::Status& status) -> std::optional<json> {
        // When the main thread did not take the task, no callback will answer, so the failure is
        // thrown here.
        if (!status.ok()) throw CommandFailure(status.message());
        // No value means that the responder answers later.
        return std::nullopt;
    };
    plugin.commands = {
        {"open", [=](CommandCall& call, const CommandArgs&) { return answered_later(choose_files(dialogs, call, true)); }},
        {"save", [=](CommandCall& call, const CommandArgs&) { return answered_later(choose_files(dialogs, call, false)); }},
        {"message",
         [=](CommandCall& call, const CommandArgs&) {
             return answered_later(show_message(dialogs, call, *product_name));
         }},
    };
    return plugin;
}

}  // namespace shell
