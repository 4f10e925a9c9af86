/*
 * Keeps a JSON object in memory and tracks by version numbers whether its file is up to date.
 * Changes go through changed(), which raises version_; load and save record in saved_version_
 * which version the file matches. mutex_ guards the contents and both numbers, while save_mutex_
 * is taken before it and held for the whole save.
 */
#include "shell/plugins/key_value_store.hpp"

#include <fcntl.h>

#include <stdexcept>
#include <system_error>

#include "shell/plugins/file_io.hpp"

namespace shell {

namespace {

// The file's text; nothing when there is no file.
std::optional<std::string> read_store_file(const std::filesystem::path& file) {
    try {
        const auto fd = open_file(file, O_RDONLY);
        return read_all(fd.get(), file);
    } catch (const std::system_error& error) {
        // Only a missing file counts as an empty start; other errors, such as denied access, reach
        // the caller.
        if (error.code() == std::errc::no_such_file_or_directory) return std::nullopt;
        throw;
    }
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, nlohmann::json defaults,
                             std::optional<std::chrono::milliseconds> auto_save)
    : file_(std::move(file)), defaults_(std::move(defaults)), auto_save_(auto_save), contents_(defaults_) {}

void KeyValueStore::load() {
    const auto text = read_store_file(file_);
    auto contents = defaults_;
    if (text) {
        const auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            throw std::runtime_error("the store file " + file_.string() + " does not hold a JSON object");
        }
        // Merges top-level keys only: defaults {"a":1,"b":2} and a file {"b":3} give
        // {"a":1,"b":3}, and a nested object is replaced whole.
        for (const auto& [key, value] : parsed.items()) contents[key] = value;
    }
    std::lock_guard lock(mutex_);
    contents_ = std::move(contents);
    saved_version_ = ++version_;
}

// Copies the text and its version together under mutex_, then writes without it, so readers and
// writers need not wait for the disk.
void KeyValueStore::save() {
    std::lock_guard saving(save_mutex_);
    std::string text;
    std::uint64_t version = 0;
    {
        std::lock_guard lock(mutex_);
        text = contents_.dump(2) + "\n";
        version = version_;
    }
    std::filesystem::create_directories(file_.parent_path());
    replace_file_atomically(file_, text);
    std::lock_guard lock(mutex_);
    // The version copied earlier, not the current one: if a set raises 5 to 6 during the write, 5
    // is recorded and the store still counts as unsaved. A failed write never gets here.
    saved_version_ = version;
}

bool KeyValueStore::has_unsaved_changes() const {
    std::lock_guard lock(mutex_);
    return version_ != saved_version_;
}

std::optional<nlohmann::json> KeyValueStore::get(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto entry = contents_.find(key);
    if (entry == contents_.end()) return std::nullopt;
    // Returns a copy, as a reference would be used after the lock is gone.
    return *entry;
}

void KeyValueStore::set(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(mutex_);
    contents_[key] = std::move(value);
    // Counts as a change even when the value is the same as before.
    changed();
}

bool KeyValueStore::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return contents_.contains(key);
}

bool KeyValueStore::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    // A missing key changes nothing, so the version stays and no save becomes due.
    if (contents_.erase(key) == 0) return false;
    changed();
    return true;
}

void KeyValueStore::clear() {
    std::lock_guard lock(mutex_);
    // An empty object, so the defaults are gone too; reset brings them back.
    contents_ = nlohmann::json::object();
    changed();
}

void KeyValueStore::reset() {
    std::lock_guard lock(mutex_);
    contents_ = defaults_;
    changed();
}

std::vector<std::string> KeyValueStore::keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& [key, value] : contents_.items()) keys.push_back(key);
    return keys;
}

nlohmann::json KeyValueStore::values() const {
    std::lock_guard lock(mutex_);
    auto values = nlohmann::json::array();
    for (const auto& [key, value] : contents_.items()) values.push_back(value);
    return values;
}

nlohmann::json KeyValueStore::entries() const {
    std::lock_guard lock(mutex_);
    auto entries = nlohmann::json::array();
    // {"a":1,"b":2} gives [["a",1],["b",2]].
    for (const auto& [key, value] : contents_.items()) entries.push_back(nlohmann::json::array({key, value}));
    return entries;
}

std::size_t KeyValueStore::length() const {
    std::lock_guard lock(mutex_);
    return contents_.size();
}

// Takes no lock itself: callers already hold mutex_, which cannot be locked twice by one thread.
void KeyValueStore::changed() { ++version_; }

}  // namespace shell
