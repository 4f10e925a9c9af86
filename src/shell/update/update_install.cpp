/*
 * Puts a new executable in place of the installed one through a copy in the same directory. stage
 * writes, marks executable and flushes the copy; the caller may inspect it through path(), and
 * commit renames it over the program. Until commit succeeds the StagedExecutable owns the copy,
 * and its destructor removes it.
 */
#include "shell/update/update_install.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/unique_fd.hpp"
#include "shell/update/update_error.hpp"

namespace shell::updater {

namespace {

// errno must still hold the failed call's value when this is called.
[[noreturn]] void fail(const std::string& what) { throw UpdateError(what + ": " + std::strerror(errno)); }

void write_all(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        // write may take less than asked: if 40960 of 65536 bytes are taken, the loop goes on with
        // the other 24576.
        const auto written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail("cannot write the new program");
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

void copy_file_into(const std::filesystem::path& source, int out) {
    const base::UniqueFd in{::open(source.c_str(), O_RDONLY | O_CLOEXEC)};
    if (!in.valid()) fail("cannot read the downloaded package " + source.string());
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const auto got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail("cannot read the downloaded package " + source.string());
        if (got == 0) return;
        write_all(out, buffer.data(), static_cast<std::size_t>(got));
    }
}

// Makes a rename in the directory durable; a failure here does not undo the rename.
void sync_directory(const std::filesystem::path& directory) {
    const base::UniqueFd fd{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (fd.valid()) (void)::fsync(fd.get());
}

}  // namespace

StagedExecutable::StagedExecutable(std::filesystem::path staged, std::filesystem::path executable)
    : staged_(std::move(staged)), executable_(std::move(executable)) {}

// Marks the moved-from object as committed, so its destructor leaves the copy to the new owner.
StagedExecutable::StagedExecutable(StagedExecutable&& other) noexcept
    : staged_(std::move(other.staged_)),
      executable_(std::move(other.executable_)),
      committed_(std::exchange(other.committed_, true)) {}

// After a failed commit the flag is still false, so the copy is removed here as well.
StagedExecutable::~StagedExecutable() {
    if (!committed_) (void)::unlink(staged_.c_str());
}

StagedExecutable StagedExecutable::stage(const std::filesystem::path& package,
                                         const std::filesystem::path& executable) {
    struct stat installed {};
    if (::stat(executable.c_str(), &installed) != 0) fail("cannot find the program at " + executable.string());
    // The same directory means the same file system, which rename needs to replace the program in
    // one step.
    auto staged_path = executable.parent_path() / ("." + executable.filename().string() + ".update");
    if (::unlink(staged_path.c_str()) != 0 && errno != ENOENT) fail("cannot remove " + staged_path.string());
    // O_EXCL insists on a new file, so the leftover had to be unlinked first. O_NOFOLLOW refuses a
    // symbolic link under this name.
    const base::UniqueFd out{::open(staged_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700)};
    if (!out.valid()) fail("cannot write beside the program in " + executable.parent_path().string());

    // Created before the copying, so that its destructor removes the partial file when a later
    // step throws.
    StagedExecutable staged{std::move(staged_path), executable};
    copy_file_into(package, out.get());
    // Keeps only the permission bits and adds all owner rights, so 0555 becomes 0755. fchmod is
    // not subject to the umask, unlike the mode given to open.
    if (::fchmod(out.get(), (installed.st_mode & 0777) | S_IRWXU) != 0) fail("cannot make the new program executable");
    // The data must be on disk before commit renames the file, or a crash could leave the
    // program's name on incomplete contents.
    if (::fsync(out.get()) != 0) fail("cannot flush the new program to disk");
    return staged;
}

void StagedExecutable::commit() {
    if (::rename(staged_.c_str(), executable_.c_str()) != 0) fail("cannot put the new program in place");
    // Set as soon as the rename worked, since the staged name no longer belongs to this object.
    committed_ = true;
    sync_directory(executable_.parent_path());
}

}  // namespace shell::updater
