/*
 * Writes the shared library embedded in the program to a cache directory, from where web processes
 * can load it. The directory name comes from the module's SHA-256, so a changed module gets a new
 * path and does not overwrite a library that may be in use. Callers get the path from
 * web_process_extension_dir and pass it to install_web_process_extension, which writes the module
 * if needed and then clears the sibling directories.
 */
#include "shell/engine/web_process_extension.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

#include <glib.h>

#include "base/glib_ptr.hpp"
#include "base/unique_fd.hpp"

// Bounds of the embedded module (web_process_module.S).
extern "C" const char oxel_web_process_module_begin[];
extern "C" const char oxel_web_process_module_end[];

namespace shell {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view module_file = "liboxel-web-process.so";

std::string_view module_bytes() {
    return {oxel_web_process_module_begin,
            static_cast<std::size_t>(oxel_web_process_module_end - oxel_web_process_module_begin)};
}

// A write may take only part of the bytes, so the loop drops what was written and goes on; an
// interrupted call is repeated.
bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Written under a name the web processes do not load, then renamed into place: no web process
// ever sees half a module.
base::Status write_module(const fs::path& file) {
    // The temporary file sits in the target's own directory because rename replaces a file
    // atomically only within one filesystem.
    std::string partial = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    base::UniqueFd out{::mkostemp(partial.data(), O_CLOEXEC)};
    if (!out.valid()) return base::Status::failure("cannot write in " + file.parent_path().string());
    // mkostemp creates the file with mode 0600; the owner's execute bit is added before the file
    // gets its final name.
    const bool written = write_all(out.get(), module_bytes()) && ::fchmod(out.get(), 0700) == 0;
    out.reset();
    if (!written || ::rename(partial.c_str(), file.c_str()) != 0) {
        ::unlink(partial.c_str());
        return base::Status::failure("cannot write " + file.string());
    }
    return base::Status::success();
}

void remove_other_builds(const fs::path& directory) {
    std::error_code ignored;
    // If the parent cannot be listed, the iterator starts at its end and nothing is removed.
    for (const auto& entry : fs::directory_iterator(directory.parent_path(), ignored)) {
        if (entry.path() != directory) fs::remove_all(entry.path(), ignored);
    }
}

}  // namespace

fs::path web_process_extension_dir(const fs::path& cache_dir) {
    const auto bytes = module_bytes();
    const base::GCharPtr checksum{g_compute_checksum_for_data(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size())};
    // The first 16 hex digits, 64 bits of the checksum, name the directory.
    return cache_dir / "web-process" / std::string_view(checksum.get()).substr(0, 16);
}

base::Status install_web_process_extension(const fs::path& directory) {
    const auto file = directory / module_file;
    std::error_code error;
    // For a missing file file_size returns the largest uintmax_t value, which matches no module
    // size, so installation goes on.
    if (fs::file_size(file, error) == module_bytes().size()) return base::Status::success();
    fs::create_directories(directory, error);
    if (error) return base::Status::failure("cannot make " + directory.string() + ": " + error.message());
    if (auto status = write_module(file); !status.ok()) return status;
    // Runs only after a successful write, so a failed install leaves the other directories alone.
    remove_other_builds(directory);
    return base::Status::success();
}

}  // namespace shell
