#pragma once
// Calling plug-in commands as the bridge would, and waiting for answers that come from workers.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>

#include "context/app_context.hpp"
#include "shell/engine/app_core.hpp"
#include "shell/engine/plugin.hpp"

namespace plugin_test {

using nlohmann::json;

struct Answer {
    std::optional<json> value;  // set when the call resolved
    std::string error;          // the rejection's text otherwise
};

inline std::ostream& operator<<(std::ostream& out, const Answer& answer) {
    return out << (answer.value ? "value " + answer.value->dump() : "error \"" + answer.error + "\"");
}

class PromisedSink final : public shell::ReplySink {
public:
    std::future<Answer> future() { return promise_.get_future(); }
    void answer(std::optional<std::string> text, std::string error) override {
        promise_.set_value({text ? std::optional(json::parse(*text)) : std::nullopt, std::move(error)});
    }

private:
    std::promise<Answer> promise_;
};

// Never destroyed: a worker of its runtime may let go of the last handle after a test ended.
inline std::shared_ptr<shell::detail::AppCore> core() {
    static const auto* shared = new std::shared_ptr<shell::detail::AppCore>(std::make_shared<shell::detail::AppCore>(
        app_context::build_context(app_context::AssetTable{app_context::built_in_asset_data()})));
    return *shared;
}

inline shell::CommandCall command_call(const std::string& name, const json& args, std::shared_ptr<PromisedSink> sink) {
    return shell::CommandCall{name, args, "main", "oxapp://localhost/index.html", shell::AppHandle{core()},
                              shell::Responder{std::move(sink)}};
}

// `handler` takes the call and the command part of "plugin:NAME|COMMAND"; the answer must come
// within five seconds.
template <class Handler>
Answer call(Handler&& handler, const std::string& plugin, const std::string& command, const json& args = json::object()) {
    auto sink = std::make_shared<PromisedSink>();
    auto answer = sink->future();
    auto call = command_call("plugin:" + plugin + "|" + command, args, sink);
    EXPECT_TRUE(handler(call, command)) << command;
    if (answer.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << command << " was not answered";
        return {std::nullopt, "no answer"};
    }
    return answer.get();
}

// A fresh directory below the system's temporary directory, removed with the object.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "oxel-plugin-test-XXXXXX").string();
        path_ = std::filesystem::canonical(::mkdtemp(pattern.data()));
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

inline std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace plugin_test
