#pragma once
// The "store" plug-in: key-value stores in files below the application data directory,
// held by the page as resource ids, saved automatically a moment after each change
// (see docs/bridge.md).

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "shell/engine/plugin.hpp"
#include "shell/engine/resource_table.hpp"
#include "shell/engine/runtime.hpp"
#include "shell/plugins/key_value_store.hpp"

namespace shell {

class CommandArgs;
class PluginArgs;

inline constexpr std::chrono::milliseconds default_auto_save_delay{100};
inline constexpr std::chrono::milliseconds longest_auto_save_delay{3'600'000};

// Saves stores on the workers once they have had no change for their delay. Its timer thread
// starts with the first change.
class AutoSaver {
public:
    explicit AutoSaver(WorkerPool& workers);
    ~AutoSaver();
    AutoSaver(const AutoSaver&) = delete;
    AutoSaver& operator=(const AutoSaver&) = delete;

    // A later change postpones the save.
    void schedule(const std::shared_ptr<KeyValueStore>& store, std::chrono::milliseconds delay);

private:
    void run();

    WorkerPool& workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::shared_ptr<KeyValueStore>, std::chrono::steady_clock::time_point> due_;
    bool stopping_ = false;
    std::thread thread_;
};

// The plug-in's state: the loaded stores by file.
class StoreCollection : public std::enable_shared_from_this<StoreCollection> {
public:
    // Create with std::make_shared: running commands hold the collection. The workers must
    // outlive it.
    StoreCollection(std::filesystem::path data_dir, std::shared_ptr<ResourceTable> resources, WorkerPool& workers);

    // Loads the store file `path` once; later loads of the same file give its id again.
    ResourceId load(const CommandArgs& args, const PluginArgs& options);
    // The id of the loaded store file `path`; nothing when it is not loaded.
    std::optional<ResourceId> get_store(const CommandArgs& args);
    // The loaded store whose resource id is `rid`.
    std::shared_ptr<KeyValueStore> store_of(const PluginArgs& args) const;
    // Schedules the store's automatic save.
    void changed(const std::shared_ptr<KeyValueStore>& store);

    // Saves every store with unsaved changes, now, on the calling thread.
    void save_all();

private:
    struct Loaded {
        ResourceId id;
        std::shared_ptr<KeyValueStore> store;
    };

    std::filesystem::path store_file(const CommandArgs& args) const;
    std::optional<ResourceId> open_id(const std::filesystem::path& file);

    const std::filesystem::path data_dir_;  // resolved
    const std::shared_ptr<ResourceTable> resources_;
    std::mutex load_mutex_;  // one load at a time, so a file is loaded once
    std::mutex mutex_;
    std::map<std::filesystem::path, Loaded> loaded_;
    AutoSaver saver_;
};

// The collection the commands work on, once the plug-in is set up.
using StoresOf = std::function<std::shared_ptr<StoreCollection>()>;

// The plug-in's commands, for the command table.
std::vector<Command> store_commands(StoresOf stores);

Plugin store_plugin(std::shared_ptr<ResourceTable> resources);

}  // namespace shell
