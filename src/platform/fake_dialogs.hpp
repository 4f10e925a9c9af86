#pragma once
// Dialogs for tests: record each request and answer at once with the prepared choice.

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.hpp"

namespace platform {

class FakeDialogs final : public Dialogs {
public:
    void choose_files(GtkWindow*, const FileDialogRequest& request,
                      std::function<void(std::optional<std::vector<std::string>>)> done) override {
        file_requests.push_back(request);
        done(chosen);
    }
    void show_message(GtkWindow*, const MessageRequest& request, std::function<void()> done) override {
        messages.push_back(request);
        done();
    }

    std::optional<std::vector<std::string>> chosen;  // nothing: the user cancels
    std::vector<FileDialogRequest> file_requests;
    std::vector<MessageRequest> messages;
};

}  // namespace platform
