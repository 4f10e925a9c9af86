/*
 * Converts window states to and from JSON and keeps them in a file. Reading is forgiving: a
 * missing file, broken JSON or a bad entry costs only the states concerned, and the caller sees no
 * error. Writing reports failures through a Status, and replaces the old file only after the new
 * text has been written out in full.
 */
#include "shell/plugins/window_state.hpp"

#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>

namespace shell::window_state {

namespace {

// Gives no value for a missing member, a non-integer such as 800.0, or a number outside low..high,
// both bounds included.
std::optional<int> integer_member(const nlohmann::json& entry, const char* key, int low, int high) {
    const auto member = entry.find(key);
    if (member == entry.end() || !member->is_number_integer()) return std::nullopt;
    // Read as 64 bits and checked before narrowing; 4294967396 cast straight to a 32-bit int would
    // pass as 100.
    const auto value = member->get<std::int64_t>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<bool> boolean_member(const nlohmann::json& entry, const char* key) {
    const auto member = entry.find(key);
    if (member == entry.end() || !member->is_boolean()) return std::nullopt;
    return member->get<bool>();
}

// All eight members must be present and valid, or the entry is dropped whole. A window is thus
// never restored from a mix of saved and default values.
std::optional<WindowState> state_from(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto width = integer_member(entry, "width", 1, max_extent);
    const auto height = integer_member(entry, "height", 1, max_extent);
    const auto x = integer_member(entry, "x", -max_extent, max_extent);
    const auto y = integer_member(entry, "y", -max_extent, max_extent);
    const auto maximized = boolean_member(entry, "maximized");
    const auto visible = boolean_member(entry, "visible");
    const auto decorated = boolean_member(entry, "decorated");
    const auto fullscreen = boolean_member(entry, "fullscreen");
    if (!width || !height || !x || !y || !maximized || !visible || !decorated || !fullscreen) return std::nullopt;
    return WindowState{*width, *height, *x, *y, *maximized, *visible, *decorated, *fullscreen};
}

}  // namespace

nlohmann::json to_json(const WindowStates& states) {
    auto document = nlohmann::json::object();
    for (const auto& [label, state] : states) {
        document[label] = {{"width", state.width},         {"height", state.height},
                           {"x", state.x},                 {"y", state.y},
                           {"maximized", state.maximized}, {"visible", state.visible},
                           {"decorated", state.decorated}, {"fullscreen", state.fullscreen}};
    }
    return document;
}

WindowStates from_json(const nlohmann::json& document) {
    WindowStates states;
    if (!document.is_object()) return states;
    for (const auto& [label, entry] : document.items()) {
        if (auto state = state_from(entry)) states.emplace(label, *state);
    }
    return states;
}

WindowStates read_file(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) return {};
    // With exceptions turned off, a parse error yields a discarded value. That is not an object,
    // so from_json returns no states.
    return from_json(nlohmann::json::parse(input, nullptr, false));
}

base::Status write_file(const std::filesystem::path& file, const WindowStates& states) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return base::Status::failure("cannot create " + file.parent_path().string() + ": " + error.message());
    auto temporary = file;
    temporary += ".tmp";
    {
        std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
        output << to_json(states).dump(2) << '\n';
        // Flushing brings a full disk or a failed open to light here, while the old file is still
        // untouched. The block then closes the stream before the rename.
        if (!output.flush()) return base::Status::failure("cannot write " + temporary.string());
    }
    // The temporary file lies in the same directory, so the rename stays within one file system.
    std::filesystem::rename(temporary, file, error);
    if (error) return base::Status::failure("cannot replace " + file.string() + ": " + error.message());
    return base::Status::success();
}

}  // namespace shell::window_state
