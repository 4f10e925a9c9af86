// The key-value store plug-in on a temporary data directory.

#include <gtest/gtest.h>

#include <thread>

#include "shell/plugins/store_plugin.hpp"
#include "test_kit.hpp"

namespace {

using namespace std::chrono_literals;
using test_kit::Answer;
using test_kit::json;
namespace fs = std::filesystem;

// Members are constructed in the order they are declared, and that order matters: the data path
// needs the temporary directory, and make_stores() reads both the path and the resource table.
// Destruction runs backwards, so the directory is removed last.
class StorePluginTest : public ::testing::Test {
protected:
    // A second call gives a collection over the same directory and resource table, which is how a
    // test plays the next run of the program.
    std::shared_ptr<shell::StoreCollection> make_stores() {
        return std::make_shared<shell::StoreCollection>(data_dir, resources, test_kit::core()->runtime);
    }

    // Each call goes through a newly built command table, so whatever persists between two calls
    // lives in `stores`, `resources` or the files. A call left unanswered comes back with the
    // error "no answer".
    Answer call(const std::string& command, const json& args = json::object()) {
        return test_kit::call(plugin, command, args);
    }

    // A failed load is recorded without stopping the test, and the id is then 0.
    shell::ResourceId load(const std::string& path, const json& options = json::object()) {
        const auto answer = call("load", {{"path", path}, {"options", options}});
        EXPECT_TRUE(answer.value && answer.value->is_number_unsigned()) << answer;
        return answer.value ? answer.value->get<shell::ResourceId>() : 0;
    }

    // Keeps a rejection apart from a command that resolved to null: null comes back as
    // json(nullptr), while a rejection records a failure and yields the string "no value".
    json value_of(const std::string& command, const json& args) {
        const auto answer = call(command, args);
        EXPECT_TRUE(answer.value) << command << " " << args << ": " << answer;
        return answer.value.value_or(json("no value"));
    }

    // Polls until the file holds the JSON object, for saves made by the workers.
    void expect_file_soon(const fs::path& file, const json& expected, std::chrono::milliseconds timeout = 2s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        json seen;
        while (std::chrono::steady_clock::now() < deadline) {
            // With exceptions off, a missing or incomplete file parses to a discarded value, which
            // differs from the expected object, so the loop simply tries again.
            seen = json::parse(test_kit::read_text(file), nullptr, false);
            if (seen == expected) return;
            std::this_thread::sleep_for(10ms);
        }
        ADD_FAILURE() << file << " holds " << seen << ", expected " << expected;
    }

    test_kit::TemporaryDirectory directory;
    fs::path data_dir = directory.path() / "data" / "com.oxel.client";
    std::shared_ptr<shell::ResourceTable> resources = std::make_shared<shell::ResourceTable>();
    std::shared_ptr<shell::StoreCollection> stores = make_stores();
    // The lambda captures the fixture, not the collection, so it returns whatever `stores` holds
    // when it is called. Replacing that member changes what the same plug-in works on.
    const shell::Plugin plugin = test_kit::plugin_of("store", shell::store_commands([this] { return stores; }));
};

TEST_F(StorePluginTest, EveryCommandWorksOnTheLoadedContents) {
    const auto rid = load("oxel-app.json", {{"autoSave", false}, {"defaults", {{"download_folder", ""}}}});
    EXPECT_EQ(value_of("set", {{"rid", rid}, {"key", "install_id"}, {"value", "0b6f"}}), json(nullptr));
    EXPECT_EQ(value_of("set", {{"rid", rid}, {"key", "nested"}, {"value", {{"a", {1, 2}}}}}), json(nullptr));
    EXPECT_EQ(value_of("get", {{"rid", rid}, {"key", "install_id"}}), json("0b6f"));
    EXPECT_EQ(value_of("get", {{"rid", rid}, {"key", "nested"}}), json({{"a", {1, 2}}}));
    EXPECT_EQ(value_of("get", {{"rid", rid}, {"key", "absent"}}), json(nullptr));
    EXPECT_EQ(value_of("has", {{"rid", rid}, {"key", "download_folder"}}), json(true));
    EXPECT_EQ(value_of("has", {{"rid", rid}, {"key", "absent"}}), json(false));
    // JSON objects here are ordered by key, so the default download_folder comes before install_id
    // although the test set only the latter. The same order puts install_id at index 1 of the
    // entries below.
    EXPECT_EQ(value_of("keys", {{"rid", rid}}), json({"download_folder", "install_id", "nested"}));
    EXPECT_EQ(value_of("values", {{"rid", rid}}), json({"", "0b6f", {{"a", {1, 2}}}}));
    EXPECT_EQ(value_of("entries", {{"rid", rid}}).at(1), json({"install_id", "0b6f"}));
    EXPECT_EQ(value_of("length", {{"rid", rid}}), json(3));
    EXPECT_EQ(value_of("delete", {{"rid", rid}, {"key", "nested"}}), json(true));
    EXPECT_EQ(value_of("delete", {{"rid", rid}, {"key", "nested"}}), json(false));
    EXPECT_EQ(value_of("reset", {{"rid", rid}}), json(nullptr));
    // Reset returns to the defaults, leaving one entry, whereas clear drops the defaults too and
    // leaves none. json::array is spelled out because a braced list of pairs that start with a
    // string would otherwise become an object.
    EXPECT_EQ(value_of("entries", {{"rid", rid}}), json::array({{"download_folder", ""}}));
    EXPECT_EQ(value_of("clear", {{"rid", rid}}), json(nullptr));
    EXPECT_EQ(value_of("length", {{"rid", rid}}), json(0));
}

TEST_F(StorePluginTest, SavedFileIsReadBackByTheNextRunOverTheDefaults) {
    const auto rid = load("oxel-app.json", {{"autoSave", false}});
    (void)call("set", {{"rid", rid}, {"key", "install_id"}, {"value", "0b6f"}});
    EXPECT_EQ(value_of("save", {{"rid", rid}}), json(nullptr));
    EXPECT_EQ(json::parse(test_kit::read_text(data_dir / "oxel-app.json")), json({{"install_id", "0b6f"}}));
    // One directory entry means that only the store file itself remains after the save.
    EXPECT_EQ(std::distance(fs::directory_iterator(data_dir), fs::directory_iterator()), 1) << "a temporary file is left";

    stores = make_stores();  // the next run
    // The saved install_id "0b6f" wins over the default "other", while download_folder, absent
    // from the file, is filled in from the defaults.
    const auto again = load("oxel-app.json", {{"defaults", {{"install_id", "other"}, {"download_folder", ""}}}});
    EXPECT_EQ(value_of("entries", {{"rid", again}}),
              json::array({{"download_folder", ""}, {"install_id", "0b6f"}}));
}

// An autoSave number is a delay in milliseconds, here 50. Polling for the final contents lets the
// test pass whether the two changes are written together or one after the other.
TEST_F(StorePluginTest, ChangesAreSavedAutomaticallyAfterTheDelay) {
    const auto rid = load("oxel-app.json", {{"autoSave", 50}});
    (void)call("set", {{"rid", rid}, {"key", "a"}, {"value", 1}});
    (void)call("set", {{"rid", rid}, {"key", "b"}, {"value", 2}});
    expect_file_soon(data_dir / "oxel-app.json", {{"a", 1}, {"b", 2}});
    (void)call("delete", {{"rid", rid}, {"key", "a"}});
    expect_file_soon(data_dir / "oxel-app.json", {{"b", 2}});
}

TEST_F(StorePluginTest, WithoutAutomaticSavingTheExitHookSaves) {
    const auto rid = load("settings.json", {{"autoSave", false}});
    (void)call("set", {{"rid", rid}, {"key", "a"}, {"value", 1}});
    // Leaves time for an unwanted automatic save to show itself before the file's absence is
    // checked.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(fs::exists(data_dir / "settings.json"));
    // The file is read without polling, so save_all must have finished writing when it returns.
    stores->save_all();
    EXPECT_EQ(json::parse(test_kit::read_text(data_dir / "settings.json")), json({{"a", 1}}));
}

TEST_F(StorePluginTest, OneFileIsOneStoreWhateverItsPathSpelling) {
    const auto rid = load("oxel-app.json");
    // The directory `sub` is never created, so resolving the path must not depend on its
    // existence.
    EXPECT_EQ(load("./sub/../oxel-app.json"), rid);
    EXPECT_EQ(load((data_dir / "oxel-app.json").string()), rid);
    EXPECT_EQ(value_of("get_store", {{"path", "oxel-app.json"}}), json(rid));
    // get_store only looks up: a path that was not loaded gives null, and the load that follows
    // opens it under an id of its own.
    EXPECT_EQ(value_of("get_store", {{"path", "other.json"}}), json(nullptr));
    EXPECT_NE(load("other.json"), rid);
}

TEST_F(StorePluginTest, PathsThatLeaveTheDataDirectoryAreRefused) {
    fs::create_directories(data_dir);
    // The link makes out/escape.json look like a path inside the data directory although it leads
    // above it, so a check of the spelling alone would let it through.
    fs::create_symlink(directory.path(), data_dir / "out");
    // sub/../../escape.json folds to ../escape.json, and both "." and the empty path name the data
    // directory itself instead of a file in it.
    const std::string paths[] = {"../escape.json", "sub/../../escape.json", "/etc/escape.json", "out/escape.json",
                                 (directory.path() / "escape.json").string(), ".", ""};
    for (const auto& path : paths) {
        const auto answer = call("load", {{"path", path}});
        EXPECT_FALSE(answer.value) << path;
        EXPECT_FALSE(answer.error.empty()) << path;
        // No value means a rejection here, unlike the null that get_store gives for an allowed
        // path that is not loaded.
        EXPECT_FALSE(call("get_store", {{"path", path}}).value) << path;
    }
    EXPECT_EQ(call("load", {{"path", "../escape.json"}}).error,
              "the store path ../escape.json leaves the application data directory");
    // The explicit length 8 keeps the NUL and what follows it; built from the literal alone, the
    // string would end after "a".
    EXPECT_EQ(call("load", {{"path", std::string("a\0b.json", 8)}}).error, "the store path contains a NUL byte");
    EXPECT_FALSE(fs::exists(directory.path() / "escape.json"));
}

TEST_F(StorePluginTest, ClosedStoreIdIsRefusedAndItsChangesReachTheNextLoad) {
    // Automatic saving is off and save is never called, so the value 1 read at the end shows that
    // closing the resource does not lose unsaved changes.
    const auto rid = load("oxel-app.json", {{"autoSave", false}});
    (void)call("set", {{"rid", rid}, {"key", "a"}, {"value", 1}});
    ASSERT_TRUE(resources->close(rid));
    EXPECT_EQ(call("get", {{"rid", rid}, {"key", "a"}}).error, "no store has the resource id " + std::to_string(rid));
    EXPECT_EQ(value_of("get_store", {{"path", "oxel-app.json"}}), json(nullptr));
    const auto again = load("oxel-app.json");
    EXPECT_NE(again, rid);
    EXPECT_EQ(value_of("get", {{"rid", again}, {"key", "a"}}), json(1));
}

TEST_F(StorePluginTest, ReloadTakesTheFileAsItIsNow) {
    const auto rid = load("oxel-app.json", {{"autoSave", false}});
    (void)call("set", {{"rid", rid}, {"key", "a"}, {"value", 1}});
    fs::create_directories(data_dir);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before reload reads it. The unsaved "a" is then dropped, not merged with "b".
    std::ofstream(data_dir / "oxel-app.json") << R"({"b": 2})";
    EXPECT_EQ(value_of("reload", {{"rid", rid}}), json(nullptr));
    EXPECT_EQ(value_of("entries", {{"rid", rid}}), json::array({{"b", 2}}));
}

TEST_F(StorePluginTest, FileWithoutAJsonObjectFailsTheLoadAndStaysAsItWas) {
    fs::create_directories(data_dir);
    // The first text is cut-off JSON; the other two are valid JSON but not objects. All three must
    // give the same error, and the file must keep its text.
    for (const std::string text : {"{\"a\": 1", "[1, 2]", "\"text\""}) {
        std::ofstream(data_dir / "broken.json") << text;
        EXPECT_EQ(call("load", {{"path", "broken.json"}}).error,
                  "the store file " + (data_dir / "broken.json").string() + " does not hold a JSON object");
        EXPECT_EQ(test_kit::read_text(data_dir / "broken.json"), text);
    }
}

TEST_F(StorePluginTest, BadArgumentsAreRefusedWithTheirKey) {
    const auto rid = load("oxel-app.json");
    struct Case {
        std::string command;
        json args;
        std::string error;
    };
    // Wrong types are refused, not converted: the string "1" is no resource id, and {1, 2} becomes
    // an array, not an object. 3600001 is one above the largest delay. The last row is well formed
    // but names an unknown store, so its error lacks the "invalid argument" prefix.
    const Case cases[] = {
        {"load", json::object(), "invalid argument `path` for command `plugin:store|load`: command plugin:store|load missing required key path"},
        {"load", {{"path", "x.json"}, {"options", {{"autoSave", "yes"}}}},
         "invalid argument `options.autoSave` for command `plugin:store|load`: expected a boolean or a number of milliseconds"},
        {"load", {{"path", "x.json"}, {"options", {{"autoSave", -5}}}},
         "invalid argument `options.autoSave` for command `plugin:store|load`: expected a whole number from 0 to 2^53"},
        {"load", {{"path", "x.json"}, {"options", {{"autoSave", 3600001}}}},
         "invalid argument `options.autoSave` for command `plugin:store|load`: expected at most 3600000 milliseconds"},
        {"load", {{"path", "x.json"}, {"options", {{"defaults", {1, 2}}}}},
         "invalid argument `options.defaults` for command `plugin:store|load`: expected an object"},
        {"load", {{"path", "x.json"}, {"options", 3}},
         "invalid argument `options` for command `plugin:store|load`: expected an object"},
        {"get", {{"rid", "1"}, {"key", "a"}}, "invalid argument `rid` for command `plugin:store|get`: expected a whole number from 0 to 2^53"},
        {"get", {{"rid", -1}, {"key", "a"}}, "invalid argument `rid` for command `plugin:store|get`: expected a whole number from 0 to 2^53"},
        {"get", {{"rid", rid}}, "invalid argument `key` for command `plugin:store|get`: command plugin:store|get missing required key key"},
        {"set", {{"rid", rid}, {"key", "a"}}, "invalid argument `value` for command `plugin:store|set`: command plugin:store|set missing required key value"},
        {"keys", {{"rid", 999999}}, "no store has the resource id 999999"},
    };
    for (const auto& [command, args, error] : cases) EXPECT_EQ(call(command, args).error, error) << command << " " << args;
    // The refused loads of x.json must not leave a file behind.
    EXPECT_FALSE(fs::exists(data_dir / "x.json"));
}

// Comparing whole sets fails both ways: for a command without a grant and for a grant without a
// command. The plug-in comes from store_plugin here, not from the fixture.
TEST_F(StorePluginTest, TheTableHoldsExactlyTheGrantedCommands) {
    EXPECT_EQ(test_kit::command_names(shell::store_plugin(resources)), test_kit::granted_names("store"));
}

}  // namespace
