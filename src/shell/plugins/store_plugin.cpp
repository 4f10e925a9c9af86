/*
 * Serves a page's key-value store commands and writes changed stores back to their files. Plug-in
 * set-up creates the collection that the commands look up at each call. Loading resolves a path,
 * reads the file and registers the store in the resource table; later commands reach it by that
 * id. A command that changes the contents hands the store to a timer thread, which passes the save
 * to a worker once the store's delay has run out. On exit, stores with unsaved changes are saved
 * directly on the calling thread.
 */
#include "shell/plugins/store_plugin.hpp"

#include <algorithm>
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

// An empty result turns automatic saving off, which only `false` does; a missing option or `true`
// gives the default of 100 ms.
std::optional<std::chrono::milliseconds> auto_save_option(const PluginArgs& options) {
    const auto& value = options.value_or_null("autoSave");
    if (value.is_null()) return default_auto_save_delay;
    if (value.is_boolean()) return value.get<bool>() ? std::optional(default_auto_save_delay) : std::nullopt;
    if (!value.is_number()) options.fail("autoSave", "expected a boolean or a number of milliseconds");
    const auto delay = std::chrono::milliseconds(options.whole_number("autoSave"));
    // The limit itself is accepted: 3600000 passes and 3600001 is refused.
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

// Deadlines still pending are dropped, not saved, so contents that must survive need a save
// beforehand, as save_all does on exit.
AutoSaver::~AutoSaver() {
    {
        // Setting the flag under the mutex keeps it from falling between the loop's check and its
        // wait, where the wake-up would be lost and the join would hang.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AutoSaver::schedule(const std::shared_ptr<KeyValueStore>& store, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mutex_);
        // Overwriting the entry is what postpones a save: with a delay of 100 ms, changes at 0 and
        // 60 ms leave a single deadline at 160 ms.
        due_[store] = std::chrono::steady_clock::now() + delay;
        // The new thread first needs the mutex held here, so it starts its loop only after this
        // block ends.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });  // on the first change
    }
    wake_.notify_all();
}

// Holds the mutex except while waiting. After every wake-up it starts over from the flag and the
// map, because a wake-up may mean a stop, a new entry, a moved deadline or nothing at all.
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
            // A notification ends this wait early, so a store scheduled meanwhile with a shorter
            // delay is not held up by the one chosen here.
            wake_.wait_until(lock, next->second);
            continue;
        }
        // The job owns a shared pointer of its own, so the store outlives the erased entry. A
        // failed save is only logged and is not scheduled again; the next change does that.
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

// The directory is resolved once here because store_file compares resolved paths; an unresolved
// link in it would make files inside look as if they were outside.
StoreCollection::StoreCollection(std::filesystem::path data_dir, std::shared_ptr<ResourceTable> resources,
                                 WorkerPool& workers)
    : data_dir_(std::filesystem::weakly_canonical(data_dir)),
      resources_(std::move(resources)),
      saver_(workers) {}

std::optional<ResourceId> StoreCollection::get_store(const CommandArgs& args) { return open_id(store_file(args)); }

// Turns the page's path into the key used for loaded stores. Resolving it first gives different
// spellings of one file the same key: `a/../b.json` and `b.json` both end as `b.json` in the data
// directory.
std::filesystem::path StoreCollection::store_file(const CommandArgs& args) const {
    const auto text = args.string("path");
    if (text.empty()) throw std::invalid_argument("the store path is empty");
    // System calls end a path at the first NUL, so the file opened would differ from the one
    // checked.
    if (text.find('\0') != std::string::npos) throw std::invalid_argument("the store path contains a NUL byte");
    const auto file = std::filesystem::weakly_canonical(data_dir_ / text);
    const auto relative = file.lexically_relative(data_dir_);
    // The check comes after resolving because joining an absolute path replaces the data
    // directory, and links may lead elsewhere. `../x` has `..` as its first component and is
    // refused, while a file named `..x` passes; `.` is the directory itself.
    if (relative.empty() || relative == "." || *relative.begin() == "..") {
        throw std::invalid_argument("the store path " + text + " leaves the application data directory");
    }
    return file;
}

// An entry counts as open only while the resource table still gives the same store for its id.
// Otherwise the entry is removed here, on the next lookup of that file.
std::optional<ResourceId> StoreCollection::open_id(const std::filesystem::path& file) {
    std::shared_ptr<KeyValueStore> closed;
    {
        std::lock_guard lock(mutex_);
        const auto entry = loaded_.find(file);
        if (entry == loaded_.end()) return std::nullopt;
        if (resources_->get<KeyValueStore>(entry->second.id) == entry->second.store) return entry->second.id;
        // The store is moved out so that the save below runs without the mutex, leaving other
        // lookups free during the file write.
        closed = std::move(entry->second.store);
        loaded_.erase(entry);
    }
    // The page closed it: what it changed reaches the file before the file is read again.
    if (closed->has_unsaved_changes()) closed->save();
    return std::nullopt;
}

// Both options are checked even if the file is already loaded, but then they have no effect: the
// open store keeps the defaults and delay of its first load.
ResourceId StoreCollection::load(const CommandArgs& args, const PluginArgs& options) {
    const auto file = store_file(args);
    auto defaults = defaults_option(options);
    const auto auto_save = auto_save_option(options);
    // Taken before the collection's mutex, which open_id locks and releases by itself; holding
    // that one across the call would deadlock.
    std::lock_guard loading(load_mutex_);
    if (const auto id = open_id(file)) return *id;
    auto store = std::make_shared<KeyValueStore>(file, std::move(defaults), auto_save);
    // Reading comes before registering, so a load that throws leaves neither an id nor a map
    // entry.
    store->load();
    const auto id = resources_->add(store);
    std::lock_guard lock(mutex_);
    loaded_.insert_or_assign(file, Loaded{id, store});
    return id;
}

// Looks in the resource table and not in the map, so a store the page has closed is refused even
// while its map entry remains.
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
    // Copying the pointers lets the files be written without the mutex. Each failure is caught on
    // its own, so one bad file does not keep the rest from being saved.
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

// Those that touch the file answer from a worker; the others work on the contents in memory.
std::vector<Command> store_commands(StoresOf stores) {
    // A command on the collection.
    const auto on_collection = [stores](std::string_view name, auto work, Runs runs = Runs::on_main_thread) {
        return Command{std::string(name),
                       [stores, work](CommandCall& call, const CommandArgs& args) -> json {
                           const PluginArgs more{call};
                           // The collection is fetched on each call, since commands are built
                           // before set-up creates it. The temporary pointer keeps it alive until
                           // the work returns.
                           return work(*stores(), args, more);
                       },
                       runs};
    };
    // A command on the loaded store whose resource id is `rid`.
    const auto on_store = [on_collection](std::string_view name, auto work, Runs runs = Runs::on_main_thread) {
        return on_collection(
            name,
            [work](StoreCollection& collection, const CommandArgs& args, const PluginArgs& more) -> json {
                // The store is looked up before the work runs, so an unknown id fails without
                // touching anything.
                return work(collection, collection.store_of(more), args, more);
            },
            runs);
    };
    using Store = std::shared_ptr<KeyValueStore>;
    // Commands that change the contents call changed() afterwards, so the delay counts from the
    // finished change.
    return {
        on_collection(
            "load", [](auto& c, auto& a, auto& m) -> json { return c.load(a, m.options("options")); },
            Runs::on_worker),
        on_collection("get_store",
                      [](auto& c, auto& a, auto&) -> json {
                          const auto id = c.get_store(a);
                          return id ? json(*id) : json(nullptr);
                      }),
        on_store("get", [](auto&, const Store& s, auto& a, auto&) -> json { return s->get(a.string("key")).value_or(nullptr); }),
        on_store("set",
                 [](auto& c, const Store& s, auto& a, auto& m) -> json {
                     auto key = a.string("key");
                     s->set(key, m.value("value"));
                     c.changed(s);
                     return nullptr;
                 }),
        on_store("has", [](auto&, const Store& s, auto& a, auto&) -> json { return s->has(a.string("key")); }),
        on_store("delete",
                 [](auto& c, const Store& s, auto& a, auto&) -> json {
                     const bool removed = s->remove(a.string("key"));
                     // Removing a key that is not there changes nothing, so it neither starts nor
                     // postpones a save.
                     if (removed) c.changed(s);
                     return removed;
                 }),
        on_store("clear",
                 [](auto& c, const Store& s, auto&, auto&) -> json {
                     s->clear();
                     c.changed(s);
                     return nullptr;
                 }),
        on_store("reset",
                 [](auto& c, const Store& s, auto&, auto&) -> json {
                     s->reset();
                     c.changed(s);
                     return nullptr;
                 }),
        on_store("keys", [](auto&, const Store& s, auto&, auto&) -> json { return s->keys(); }),
        on_store("values", [](auto&, const Store& s, auto&, auto&) -> json { return s->values(); }),
        on_store("entries", [](auto&, const Store& s, auto&, auto&) -> json { return s->entries(); }),
        on_store("length", [](auto&, const Store& s, auto&, auto&) -> json { return s->length(); }),
        on_store(
            "save",
            [](auto&, const Store& s, auto&, auto&) -> json {
                s->save();
                return nullptr;
            },
            Runs::on_worker),
        on_store(
            "reload",
            [](auto&, const Store& s, auto&, auto&) -> json {
                s->load();
                return nullptr;
            },
            Runs::on_worker),
    };
}

Plugin store_plugin(std::shared_ptr<ResourceTable> resources) {
    // A pointer to a pointer: the lambdas below share the outer one from the start, and set-up
    // fills the inner one once the application's directory and workers are known.
    auto collection = std::make_shared<std::shared_ptr<StoreCollection>>();
    Plugin plugin;
    plugin.name = "store";
    plugin.setup = [collection, resources](AppHandle app, const json&) {
        *collection = std::make_shared<StoreCollection>(app_data_dir(app.context().config.identity.identifier),
                                                        resources, app.runtime());
    };
    plugin.commands = store_commands([collection] { return *collection; });
    plugin.exit = [collection](AppHandle) { (*collection)->save_all(); };
    return plugin;
}

}  // namespace shell
