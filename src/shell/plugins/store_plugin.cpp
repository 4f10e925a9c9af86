#include "shell/plugins/store_plugin.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "base/logging.hpp"
#include "context/app_context.hpp"
#include "shell/engine/app_paths.hpp"
#include "shell/engine/command_args.hpp"
#include "shell/engine/plugin_args.hpp"

namespace shell {

namespace {

using nlohmann::json;

constexpr std::string_view log_target = "shell::store";

constexpr std::array<std::string_view, 14> store_commands = {
    "load", "get_store", "get", "set", "has", "delete", "clear", "reset",
    "keys", "values", "entries", "length", "save", "reload"};

// These touch the file and answer from a worker; the others only the contents in memory.
bool reads_or_writes_file(std::string_view command) {
    return command == "load" || command == "save" || command == "reload";
}

std::optional<std::chrono::milliseconds> auto_save_option(const PluginArgs& options) {
    const auto& value = options.value_or_null("autoSave");
    if (value.is_null()) return default_auto_save_delay;
    if (value.is_boolean()) return value.get<bool>() ? std::optional(default_auto_save_delay) : std::nullopt;
    if (!value.is_number()) options.fail("autoSave", "expected a boolean or a number of milliseconds");
    const auto delay = std::chrono::milliseconds(options.whole_number("autoSave"));
    if (delay > longest_auto_save_delay) options.fail("autoSave", "expected at most 3600000 milliseconds");
    return delay;
}

json defaults_option(const PluginArgs& options) {
    const auto& value = options.value_or_null("defaults");
    if (value.is_null()) return json::object();
    if (!value.is_object()) options.fail("defaults", "expected an object");
    return value;
}

}  // namespace

AutoSaver::AutoSaver(WorkerPool& workers) : workers_(workers) {}

AutoSaver::~AutoSaver() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AutoSaver::schedule(const std::shared_ptr<KeyValueStore>& store, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mutex_);
        due_[store] = std::chrono::steady_clock::now() + delay;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });  // on the first change
    }
    wake_.notify_all();
}

void AutoSaver::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (due_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto next = std::min_element(due_.begin(), due_.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        if (next->second > std::chrono::steady_clock::now()) {
            wake_.wait_until(lock, next->second);
            continue;
        }
        workers_.spawn([store = next->first] {
            try {
                store->save();
            } catch (const std::exception& error) {
                base::logging::warn(log_target, std::string("automatic save failed: ") + error.what());
            }
        });
        due_.erase(next);
    }
}

StoreCollection::StoreCollection(std::filesystem::path data_dir, std::shared_ptr<ResourceTable> resources,
                                 WorkerPool& workers)
    : data_dir_(std::filesystem::weakly_canonical(data_dir)),
      resources_(std::move(resources)),
      saver_(workers) {}

json StoreCollection::run(const std::string& command, const CommandCall& call) {
    const CommandArgs args{call.name, call.args};
    const PluginArgs more{call.name, call.args};
    if (command == "load") return load(args, more.options("options"));
    if (command == "get_store") {
        const auto id = open_id(store_file(args));
        return id ? json(*id) : json(nullptr);
    }
    const auto store = store_of(more);
    if (command == "get") return store->get(args.string("key")).value_or(nullptr);
    if (command == "set") {
        auto key = args.string("key");
        store->set(key, more.value("value"));
        changed(store);
        return nullptr;
    }
    if (command == "has") return store->has(args.string("key"));
    if (command == "delete") {
        const bool removed = store->remove(args.string("key"));
        if (removed) changed(store);
        return removed;
    }
    if (command == "clear") {
        store->clear();
        changed(store);
        return nullptr;
    }
    if (command == "reset") {
        store->reset();
        changed(store);
        return nullptr;
    }
    if (command == "keys") return store->keys();
    if (command == "values") return store->values();
    if (command == "entries") return store->entries();
    if (command == "length") return store->length();
    if (command == "save") {
        store->save();
        return nullptr;
    }
    store->load();  // reload
    return nullptr;
}

std::filesystem::path StoreCollection::store_file(const CommandArgs& args) const {
    const auto text = args.string("path");
    if (text.empty()) throw std::invalid_argument("the store path is empty");
    if (text.find('\0') != std::string::npos) throw std::invalid_argument("the store path contains a NUL byte");
    const auto file = std::filesystem::weakly_canonical(data_dir_ / text);
    const auto relative = file.lexically_relative(data_dir_);
    if (relative.empty() || relative == "." || *relative.begin() == "..") {
        throw std::invalid_argument("the store path " + text + " leaves the application data directory");
    }
    return file;
}

std::optional<ResourceId> StoreCollection::open_id(const std::filesystem::path& file) {
    std::shared_ptr<KeyValueStore> closed;
    {
        std::lock_guard lock(mutex_);
        const auto entry = loaded_.find(file);
        if (entry == loaded_.end()) return std::nullopt;
        if (resources_->get<KeyValueStore>(entry->second.id) == entry->second.store) return entry->second.id;
        closed = std::move(entry->second.store);
        loaded_.erase(entry);
    }
    // The page closed it: what it changed reaches the file before the file is read again.
    if (closed->has_unsaved_changes()) closed->save();
    return std::nullopt;
}

ResourceId StoreCollection::load(const CommandArgs& args, const PluginArgs& options) {
    const auto file = store_file(args);
    auto defaults = defaults_option(options);
    const auto auto_save = auto_save_option(options);
    std::lock_guard loading(load_mutex_);
    if (const auto id = open_id(file)) return *id;
    auto store = std::make_shared<KeyValueStore>(file, std::move(defaults), auto_save);
    store->load();
    const auto id = resources_->add(store);
    std::lock_guard lock(mutex_);
    loaded_.insert_or_assign(file, Loaded{id, store});
    return id;
}

std::shared_ptr<KeyValueStore> StoreCollection::store_of(const PluginArgs& args) const {
    const auto id = args.whole_number("rid");
    auto store = resources_->get<KeyValueStore>(id);
    if (!store) throw std::invalid_argument("no store has the resource id " + std::to_string(id));
    return store;
}

void StoreCollection::changed(const std::shared_ptr<KeyValueStore>& store) {
    if (const auto delay = store->auto_save()) saver_.schedule(store, *delay);
}

void StoreCollection::save_all() {
    std::vector<std::shared_ptr<KeyValueStore>> stores;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [file, loaded] : loaded_) stores.push_back(loaded.store);
    }
    for (const auto& store : stores) {
        if (!store->has_unsaved_changes()) continue;
        try {
            store->save();
        } catch (const std::exception& error) {
            base::logging::error(log_target, std::string("saving at exit failed: ") + error.what());
        }
    }
}

Plugin store_plugin(std::shared_ptr<ResourceTable> resources) {
    auto collection = std::make_shared<std::shared_ptr<StoreCollection>>();
    Plugin plugin;
    plugin.name = "store";
    plugin.setup = [collection, resources](AppHandle app, const json&) {
        *collection = std::make_shared<StoreCollection>(app_data_dir(app.context().config.identity.identifier),
                                                        resources, app.runtime());
    };
    for (const auto name : store_commands) {
        plugin.commands.push_back(
            {std::string(name),
             [collection, name = std::string(name)](CommandCall& call, const CommandArgs&) -> json {
                 return (*collection)->run(name, call);
             },
             reads_or_writes_file(name) ? Runs::on_worker : Runs::on_main_thread});
    }
    plugin.exit = [collection](AppHandle) { (*collection)->save_all(); };
    return plugin;
}

}  // namespace shell
