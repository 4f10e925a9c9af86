#pragma once
// One key-value store: a JSON object kept in memory and saved to its file, which holds the
// object as JSON text. Safe from every thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/engine/resource_table.hpp"

namespace shell {

class KeyValueStore final : public Resource {
public:
    // `defaults` is an object: the contents before the file is read, and after a reset.
    // `auto_save`: how long after its last change the store is saved; never when absent.
    KeyValueStore(std::filesystem::path file, nlohmann::json defaults,
                  std::optional<std::chrono::milliseconds> auto_save);

    const std::filesystem::path& file() const { return file_; }
    std::optional<std::chrono::milliseconds> auto_save() const { return auto_save_; }

    // The defaults with the file's entries over them; only the defaults when there is no file.
    // Throws std::runtime_error when the file cannot be read or holds no JSON object; the
    // contents are then unchanged.
    void load();
    // Writes the contents to the file atomically, creating its directory. Throws on failure.
    void save();
    // Whether there are changes that no save has written yet.
    bool has_unsaved_changes() const;

    std::optional<nlohmann::json> get(const std::string& key) const;
    void set(const std::string& key, nlohmann::json value);
    bool has(const std::string& key) const;
    bool remove(const std::string& key);  // false when there was no such key
    void clear();
    void reset();  // back to the defaults
    std::vector<std::string> keys() const;
    nlohmann::json values() const;   // array, in key order
    nlohmann::json entries() const;  // array of [key, value], in key order
    std::size_t length() const;

private:
    void changed();  // under mutex_

    const std::filesystem::path file_;
    const nlohmann::json defaults_;
    const std::optional<std::chrono::milliseconds> auto_save_;
    mutable std::mutex mutex_;
    nlohmann::json contents_;
    std::uint64_t version_ = 0;        // bumped by every change
    std::uint64_t saved_version_ = 0;  // the version the file holds
    std::mutex save_mutex_;            // one save at a time, so an older one never lands last
};

}  // namespace shell
