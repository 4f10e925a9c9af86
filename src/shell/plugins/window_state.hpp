#pragma once
// The saved state of the program's windows, by label: size, position, maximized, visible,
// decorations and fullscreen. One JSON file in the application configuration directory.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/status.hpp"

namespace shell::window_state {

inline constexpr std::string_view file_name = ".window-state.json";

// Sizes and positions in logical pixels, as GTK reports them. Size and position are those of
// the window when it was last neither maximized nor fullscreen, so a maximized window comes
// back to its former size when it is unmaximized.
struct WindowState {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    bool maximized = false;
    bool visible = true;
    bool decorated = true;
    bool fullscreen = false;

    bool operator==(const WindowState&) const = default;
};

using WindowStates = std::map<std::string, WindowState, std::less<>>;

// Sizes outside 1..max_extent and positions outside ±max_extent are not restored.
inline constexpr int max_extent = 1 << 15;

nlohmann::json to_json(const WindowStates& states);

// Entries that are not well-formed are left out; anything but an object gives none.
WindowStates from_json(const nlohmann::json& document);

// No file, or one that is not JSON, gives no states.
WindowStates read_file(const std::filesystem::path& file);

// Writes a temporary file beside it and renames it into place, creating the directory.
base::Status write_file(const std::filesystem::path& file, const WindowStates& states);

}  // namespace shell::window_state
