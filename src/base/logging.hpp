#pragma once
// The program's one logging facade: records with a target (the module path,
// e.g. "app_lib::titlebar_buttons") go to a single log file, Info and above.
// Line: "[YYYY-MM-DD][HH:MM:SS][target][LEVEL] message\n", date and time in UTC.
// When the file is not empty and the next line would take it past
// max_file_bytes, the file is deleted and the line starts a new one.
// Safe from every thread; each record is written and flushed before log returns.

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace base::logging {

enum class Level { Trace, Debug, Info, Warn, Error };

inline constexpr std::size_t max_file_bytes = 40'000;
inline constexpr std::string_view log_file_name = "Oxel.log";

// Opens (appending) log_file as the only target, creating its directory, and
// replaces any earlier target. Throws std::system_error or
// std::filesystem::filesystem_error when the file cannot be opened.
void init(const std::filesystem::path& log_file);

// Closes the log file; later records go nowhere, as before init.
void shutdown();

// Never throws: without a target the record is dropped; a failed write is
// reported on standard error and the record is lost.
void log(Level level, std::string_view target, std::string_view message) noexcept;

inline void debug(std::string_view target, std::string_view message) noexcept {
    log(Level::Debug, target, message);
}
inline void info(std::string_view target, std::string_view message) noexcept {
    log(Level::Info, target, message);
}
inline void warn(std::string_view target, std::string_view message) noexcept {
    log(Level::Warn, target, message);
}
inline void error(std::string_view target, std::string_view message) noexcept {
    log(Level::Error, target, message);
}

// ${XDG_STATE_HOME}, or ${HOME}/.local/state when XDG_STATE_HOME is unset,
// empty or relative. Read from the environment on every call. Throws
// std::runtime_error when neither is usable.
std::filesystem::path state_home();

// state_home()/<bundle_identifier>/logs/Oxel.log
std::filesystem::path default_log_file(std::string_view bundle_identifier);

}  // namespace base::logging
