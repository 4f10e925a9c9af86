// The dialog plug-in's arguments and answers, with dialogs that answer at once.

#include <gtest/gtest.h>

#include "platform/fake_dialogs.hpp"
#include "shell/plugins/dialog_plugin.hpp"
#include "test_kit.hpp"

namespace {

using test_kit::Answer;
using test_kit::json;

class DialogPluginTest : public ::testing::Test {
protected:
    // Setup comes before any command, as it hands the plug-in the core whose product name serves
    // as the default title of a message.
    DialogPluginTest() { plugin.setup(shell::AppHandle{test_kit::core()}, nullptr); }

    Answer call(const std::string& command, const json& args) {
        return test_kit::call(plugin, command, args);
    }

    // Test and plug-in share this object, so answers set here reach the plug-in and its requests
    // can be read back. It must stay declared above the plug-in, which is built from it.
    std::shared_ptr<platform::FakeDialogs> dialogs = std::make_shared<platform::FakeDialogs>();
    shell::Plugin plugin = shell::dialog_plugin(dialogs);
};

TEST_F(DialogPluginTest, OpenPassesItsOptionsAndAnswersThePathOrTheList) {
    // With `multiple` set the answer is a list, and the paths keep their case and order.
    dialogs->chosen = std::vector<std::string>{"/home/u/Foto.JPG", "/home/u/b.pdf"};
    EXPECT_EQ(call("open", {{"multiple", true}, {"filters", {{{"name", "Arquivos"}, {"extensions", {"png", "jpg"}}}}}})
                  .value,
              json({"/home/u/Foto.JPG", "/home/u/b.pdf"}));
    const auto& request = dialogs->file_requests.back();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Open);
    EXPECT_TRUE(request.multiple);
    EXPECT_EQ(request.title, "Open File");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].name, "Arquivos");
    EXPECT_EQ(request.filters[0].extensions, (std::vector<std::string>{"png", "jpg"}));

    dialogs->chosen = std::vector<std::string>{"/home/u/Downloads"};
    // Without `multiple` the one path comes back as a bare string. Asking for a directory also
    // changes the default title.
    EXPECT_EQ(call("open", {{"directory", true}, {"defaultPath", "/home/u"}}).value, json("/home/u/Downloads"));
    EXPECT_TRUE(dialogs->file_requests.back().directory);
    EXPECT_EQ(dialogs->file_requests.back().title, "Select Folder");
    EXPECT_EQ(dialogs->file_requests.back().default_path, "/home/u");

    // No choice answers null, not an empty list, even when several files were allowed.
    dialogs->chosen = std::nullopt;
    EXPECT_EQ(call("open", {{"multiple", true}}).value, json(nullptr));
}

TEST_F(DialogPluginTest, SaveAnswersOnePath) {
    dialogs->chosen = std::vector<std::string>{"/home/u/out.txt"};
    // Saving has one target, so `multiple` is ignored: the request does not carry it and the
    // answer is a single string.
    EXPECT_EQ(call("save", {{"title", "Export"}, {"multiple", true}}).value, json("/home/u/out.txt"));
    EXPECT_EQ(dialogs->file_requests.back().kind, platform::FileDialogKind::Save);
    EXPECT_FALSE(dialogs->file_requests.back().multiple);
    EXPECT_EQ(dialogs->file_requests.back().title, "Export");
}

TEST_F(DialogPluginTest, MessageIsShownWithTheProductAsDefaultTitle) {
    // Only the text is given here, so title, kind and button label must come from the defaults
    // checked below.
    EXPECT_EQ(call("message", {{"message", "Olá"}}).value, json(nullptr));
    EXPECT_EQ(call("message", {{"message", "Falhou"}, {"title", "Erro"}, {"kind", "error"}, {"okLabel", "Fechar"}}).value,
              json(nullptr));
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[0].message, "Olá");
    EXPECT_EQ(dialogs->messages[0].title, test_kit::core()->context.config.identity.product_name);
    EXPECT_EQ(dialogs->messages[0].kind, platform::MessageKind::Info);
    EXPECT_EQ(dialogs->messages[0].ok_label, "OK");
    EXPECT_EQ(dialogs->messages[1].title, "Erro");
    EXPECT_EQ(dialogs->messages[1].kind, platform::MessageKind::Error);
    EXPECT_EQ(dialogs->messages[1].ok_label, "Fechar");
}

TEST_F(DialogPluginTest, BadArgumentsShowNoDialog) {
    // A filter fails without its extensions and also with an empty one among them, and `question`
    // is not an accepted kind of message.
    const std::pair<std::string, json> cases[] = {
        {"message", json::object()},
        {"message", {{"message", "x"}, {"kind", "question"}}},
        {"open", {{"multiple", "yes"}}},
        {"open", {{"filters", {{{"name", "x"}}}}}},
        {"open", {{"filters", {{{"name", "x"}, {"extensions", {""}}}}}}},
        {"save", {{"filters", "png"}}},
        {"save", {{"defaultPath", 3}}},
    };
    for (const auto& [command, args] : cases) {
        const auto answer = call(command, args);
        EXPECT_TRUE(answer.error.starts_with("invalid argument `")) << command << " " << args << ": " << answer;
    }
    // Nothing reached the fake in any case, so the arguments are checked before a dialog is asked
    // for.
    EXPECT_TRUE(dialogs->file_requests.empty());
    EXPECT_TRUE(dialogs->messages.empty());
}

}  // namespace
