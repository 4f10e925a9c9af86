/*
 * Opens, reads, writes and replaces files through raw descriptors, turning each failed system call
 * into an exception that carries errno and the path. Reads and writes loop until all bytes are
 * moved, and start again when a signal interrupts them.
 */
#include "shell/plugins/file_io.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace shell {

namespace {

// Must directly follow the failed call, because it reads errno.
[[noreturn]] void fail(std::string_view what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path.string());
}

}  // namespace

base::UniqueFd open_file(const std::filesystem::path& path, int flags, mode_t mode) {
    base::UniqueFd fd{::open(path.c_str(), flags | O_CLOEXEC, mode)};
    if (!fd.valid()) fail("cannot open", path);
    return fd;
}

std::string read_all(int fd, const std::filesystem::path& path) {
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const auto got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return bytes;
        if (got < 0) {
            if (errno == EINTR) continue;
            fail("cannot read", path);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

void write_all(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("cannot write", path);
        }
        // A write may take only part: if 4 of 10 bytes went out, the next round sends the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void replace_file_atomically(const std::filesystem::path& path, std::string_view contents) {
    // It lies in the same directory because rename is atomic only within one file system.
    std::string temporary = path.string() + ".XXXXXX";
    // mkstemp replaces the X's in place, so the string then holds the real name that the steps
    // below need.
    base::UniqueFd fd{::mkstemp(temporary.data())};
    if (!fd.valid()) fail("cannot create a temporary file for", path);
    try {
        write_all(fd.get(), contents, temporary);
        // Flushed before the rename, so that a crash cannot leave the final name on data that
        // never reached the disk.
        if (::fsync(fd.get()) != 0) fail("cannot flush", temporary);
        fd.reset();
        if (::rename(temporary.c_str(), path.c_str()) != 0) fail("cannot rename a temporary file to", path);
    } catch (...) {
        ::unlink(temporary.c_str());
        // The exception already holds its errno, so the unlink before this cannot change what is
        // reported.
        throw;
    }
}

}  // namespace shell
