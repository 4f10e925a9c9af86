// Dialogs on GTK: GtkFileChooserNative and GtkMessageDialog, both shown
// without blocking the loop and answered from their "response" signal.

#include <gtk/gtk.h>

#include <filesystem>

#include "platform/dialogs.hpp"

namespace platform {

namespace {

using FilesDone = std::function<void(std::optional<std::vector<std::string>>)>;

// "*.[jJ][pP][gG]": GTK 3 matches patterns case-sensitively.
std::string any_case_pattern(const std::string& extension) {
    // A "*." in front would leave out files whose names have no dot.
    if (extension == "*") return "*";
    std::string pattern = "*.";
    for (const char c : extension) {
        // The g_ascii functions change only ASCII letters, whatever the locale. Digits and the
        // bytes of UTF-8 characters come out equal and are copied as they are, so "mp3" becomes
        // "*.[mM][pP]3".
        const char lower = g_ascii_tolower(c);
        const char upper = g_ascii_toupper(c);
        if (lower == upper) {
            pattern += c;
        } else {
            pattern += std::string{'[', lower, upper, ']'};
        }
    }
    return pattern;
}

void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
    for (const auto& filter : filters) {
        GtkFileFilter* gtk_filter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
        for (const auto& extension : filter.extensions) {
            // Patterns in one filter are alternatives: a file is listed when it matches one of
            // them. GTK copies the string, so the temporary may end here.
            gtk_file_filter_add_pattern(gtk_filter, any_case_pattern(extension).c_str());
        }
        gtk_file_chooser_add_filter(chooser, gtk_filter);  // takes the floating reference
    }
}

// A folder opens the dialog there; a file path also preselects (open) or proposes (save) it.
void apply_default_path(GtkFileChooser* chooser, const FileDialogRequest& request) {
    if (!request.default_path) return;
    const std::filesystem::path path{*request.default_path};
    std::error_code error;
    // With the error argument a missing or unreadable path does not throw; it counts as no folder
    // and is treated as a file path below.
    if (std::filesystem::is_directory(path, error)) {
        gtk_file_chooser_set_current_folder(chooser, path.c_str());
    } else if (request.kind == FileDialogKind::Save) {
        // "/tmp/notes.txt" opens /tmp and proposes "notes.txt". A bare "notes.txt" has no parent,
        // so the choice of folder stays with GTK.
        if (path.has_parent_path()) gtk_file_chooser_set_current_folder(chooser, path.parent_path().c_str());
        // A save often names a file that does not exist yet, so the name is set as text instead of
        // being selected in the folder.
        gtk_file_chooser_set_current_name(chooser, path.filename().c_str());
    } else {
        gtk_file_chooser_set_filename(chooser, path.c_str());
    }
}

std::vector<std::string> chosen_files(GtkFileChooser* chooser) {
    std::vector<std::string> files;
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* item = names; item != nullptr; item = item->next) files.emplace_back(static_cast<char*>(item->data));
    // The caller owns both the list and its strings. The names were copied above, so both can be
    // freed here.
    g_slist_free_full(names, g_free);
    return files;
}

// Info leaves the switch and shares the final return, which also covers a value outside the
// enumeration.
GtkMessageType message_type(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return GTK_MESSAGE_WARNING;
        case MessageKind::Error:
            return GTK_MESSAGE_ERROR;
        case MessageKind::Info:
            break;
    }
    return GTK_MESSAGE_INFO;
}

// Each call moves `done` to the heap and ties it to the dialog's "response" signal, whose closure
// deletes it. The class itself keeps no state between calls, so the pending answer lives with its
// dialog.
class GtkDialogs final : public Dialogs {
public:
    void choose_files(GtkWindow* parent, const FileDialogRequest& request, FilesDone done) override {
        // Save is tested first, so `directory` has no effect on a save dialog.
        const auto action = request.kind == FileDialogKind::Save ? GTK_FILE_CHOOSER_ACTION_SAVE
                            : request.directory                 ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                                : GTK_FILE_CHOOSER_ACTION_OPEN;
        // The two null labels leave the accept and cancel buttons with GTK's own texts.
        GtkFileChooserNative* native = gtk_file_chooser_native_new(
            request.title.c_str(), parent, action, nullptr, nullptr);
        auto* chooser = GTK_FILE_CHOOSER(native);
        gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
        // A save names a single file, so `multiple` is ignored there.
        gtk_file_chooser_set_select_multiple(chooser, request.kind == FileDialogKind::Open && request.multiple);
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, request.kind == FileDialogKind::Save);
        add_filters(chooser, request.filters);
        apply_default_path(chooser, request);
        // GLib runs the deleting lambda when the closure is finalised, so the handler must only
        // borrow the pointer and not free it.
        g_signal_connect_data(native, "response", G_CALLBACK(on_files_response), new FilesDone(std::move(done)),
                              [](gpointer data, GClosure*) { delete static_cast<FilesDone*>(data); },
                              GConnectFlags{});
        gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));  // the native dialog is released on response
    }

    void show_message(GtkWindow* parent, const MessageRequest& request, std::function<void()> done) override {
        // The message goes through "%s", so a percent sign in it is shown as text and not read as
        // a format. No stock buttons are asked for, because the one with the caller's label is
        // added below.
        GtkWidget* dialog = gtk_message_dialog_new(parent,
                                                   static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                                   message_type(request.kind), GTK_BUTTONS_NONE, "%s",
                                                   request.message.c_str());
        gtk_window_set_title(GTK_WINDOW(dialog), request.title.c_str());
        gtk_dialog_add_button(GTK_DIALOG(dialog), request.ok_label.c_str(), GTK_RESPONSE_OK);
        // Lets the Enter key press the button.
        gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        g_signal_connect_data(dialog, "response", G_CALLBACK(on_message_response),
                              new std::function<void()>(std::move(done)),
                              [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
                              GConnectFlags{});
        gtk_widget_show(dialog);
    }

private:
    static void on_files_response(GtkNativeDialog* native, gint response, gpointer data) {
        auto& done = *static_cast<FilesDone*>(data);
        // Every other response, cancelling and closing included, is answered with nothing.
        if (response == GTK_RESPONSE_ACCEPT) {
            done(chosen_files(GTK_FILE_CHOOSER(native)));
        } else {
            done(std::nullopt);
        }
        // Drops the reference that gtk_file_chooser_native_new returned. It comes last because the
        // chooser is still read above, and `done` belongs to a closure that can end with it.
        g_object_unref(native);
    }

    // The response is not looked at: closing the message counts the same as pressing its button.
    static void on_message_response(GtkDialog* dialog, gint, gpointer data) {
        // Answer once: destroying the dialog ends the signal's closure, and with it `done`.
        const auto done = std::move(*static_cast<std::function<void()>*>(data));
        // The dialog is gone before `done` runs, so a callback that opens another dialog does not
        // find this one still up.
        gtk_widget_destroy(GTK_WIDGET(dialog));
        if (done) done();
    }
};

}  // namespace

std::unique_ptr<Dialogs> make_gtk_dialogs() { return std::make_unique<GtkDialogs>(); }

}  // namespace platform
