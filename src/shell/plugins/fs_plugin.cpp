/*
 * Carries out the page's file commands on paths that a scope has resolved. Each command gets an
 * FsCall, which reads the arguments and resolves their paths; the command then works on the path
 * or on a descriptor from open_regular_file. Create is different: it leaves an OpenFile in the
 * shared resource table, and write, fstat and ftruncate find it again by its id. Setup builds the
 * scope that all commands use, so it must run before the first of them. Failures leave as
 * exceptions.
 */
#include "shell/plugins/fs_plugin.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "base/base64.hpp"
#include "context/app_context.hpp"
#include "shell/engine/command_args.hpp"
#include "shell/engine/plugin_args.hpp"
#include "shell/plugins/base_directories.hpp"
#include "shell/plugins/file_io.hpp"

namespace shell {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A file the page opened with "create", written through its resource id.
struct OpenFile final : Resource {
    OpenFile(base::UniqueFd file_fd, fs::path file_path) : fd(std::move(file_fd)), path(std::move(file_path)) {}
    // Held by on_open_file during each command, since two workers may use the same id at once.
    std::mutex mutex;
    base::UniqueFd fd;
    const fs::path path;
};

// Reads errno, so nothing that could change it may come between the failed call and this one.
[[noreturn]] void fail(std::string_view what, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path.string());
}

// The final component is never followed: the path is resolved already. O_NONBLOCK keeps a
// FIFO from holding a worker; only regular files are read or written.
base::UniqueFd open_regular_file(const fs::path& path, int flags, mode_t mode = 0644) {
    auto fd = open_file(path, flags | O_NOFOLLOW | O_NONBLOCK, mode);
    struct stat info {};
    // The check is made on the open descriptor and not on the path, so it concerns the very file
    // that is read or written afterwards.
    if (::fstat(fd.get(), &info) != 0) fail("cannot inspect", path);
    if (!S_ISREG(info.st_mode)) throw std::runtime_error(path.string() + " is not a regular file");
    return fd;
}

// Whole seconds are widened before the multiplication. For 1 s and 500,000,000 ns the result is
// 1500; a time before 1970, stored as -1 s and 500,000,000 ns, gives -500.
std::int64_t milliseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
}

json file_info(const struct stat& info) {
    // The mode keeps the file type bits, so a plain file with permissions 0644 reports 33188
    // (octal 100644). The readonly flag looks at the owner's write bit alone, not at what this
    // process may do.
    return {
        {"isFile", S_ISREG(info.st_mode)},
        {"isDirectory", S_ISDIR(info.st_mode)},
        {"isSymlink", S_ISLNK(info.st_mode)},
        {"size", info.st_size},
        {"mtime", milliseconds(info.st_mtim)},
        {"atime", milliseconds(info.st_atim)},
        {"ctime", milliseconds(info.st_ctim)},
        {"mode", info.st_mode},
        {"readonly", (info.st_mode & S_IWUSR) == 0},
        {"uid", info.st_uid},
        {"gid", info.st_gid},
        {"dev", info.st_dev},
        {"ino", info.st_ino},
        {"nlink", info.st_nlink},
    };
}

json stat_path(const fs::path& path, bool follow) {
    struct stat info {};
    // With stat a link reports its target, so isSymlink can be true only on the lstat branch.
    if ((follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) fail("cannot inspect", path);
    return file_info(info);
}

// `data`: Base64 text, or a list of numbers from 0 to 255.
std::string bytes_argument(const PluginArgs& args) {
    const auto& data = args.value("data");
    if (data.is_string()) {
        // Text that does not decode falls through to the failure at the end.
        if (auto bytes = base::decode_base64(data.get<std::string>())) return std::move(*bytes);
    } else if (data.is_array()) {
        std::string bytes;
        bytes.reserve(data.size());
        for (const auto& item : data) {
            // Fractions such as 1.0 are refused because they are not stored as integers. Unsigned
            // values too large for 64 signed bits turn negative here and fail the first range
            // test.
            if (!item.is_number_integer() || item.get<std::int64_t>() < 0 || item.get<std::int64_t>() > 255) {
                args.fail("data", "expected Base64 text or a list of bytes");
            }
            bytes += static_cast<char>(item.get<std::int64_t>());
        }
        return bytes;
    }
    args.fail("data", "expected Base64 text or a list of bytes");
}

// With none of the options set the file is created if missing and emptied if present.
int write_flags(const PluginArgs& options) {
    int flags = O_WRONLY;
    if (options.optional_boolean("append").value_or(false)) {
        flags |= O_APPEND;
    } else {
        flags |= O_TRUNC;
    }
    if (options.optional_boolean("createNew").value_or(false)) {
        // createNew wins over create: O_EXCL makes the open fail when the path already exists,
        // even if create is false.
        flags |= O_CREAT | O_EXCL;
    } else if (options.optional_boolean("create").value_or(true)) {
        flags |= O_CREAT;
    }
    return flags;
}

std::uintmax_t total_size(const fs::path& path) {
    const auto status = fs::status(path);
    // A path that is itself a link to a directory counts as that directory, because status follows
    // links.
    if (!fs::is_directory(status)) return fs::file_size(path);
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        // Links inside the tree are neither counted nor entered. A 100-byte file, a subfolder with
        // a 50-byte file and a link to a large file add up to 150.
        if (fs::is_regular_file(entry.symlink_status())) total += entry.file_size();
    }
    return total;
}

json directory_entries(const fs::path& path) {
    std::vector<fs::directory_entry> entries{fs::directory_iterator(path), fs::directory_iterator()};
    // Directory iteration has no fixed order; sorting by name makes the answer repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    auto listed = json::array();
    for (const auto& entry : entries) {
        // Describes the entry itself, so a link to a folder is listed as a link and not as a
        // directory.
        const auto status = entry.symlink_status();
        listed.push_back({{"name", entry.path().filename().string()},
                          {"isDirectory", fs::is_directory(status)},
                          {"isFile", fs::is_regular_file(status)},
                          {"isSymlink", fs::is_symlink(status)}});
    }
    return listed;
}

void remove_path(const fs::path& path, bool recursive) {
    if (recursive) {
        // remove_all reports a missing path by the count 0 and not by an error, so the error is
        // made here.
        if (fs::remove_all(path) == 0) throw fs::filesystem_error("cannot remove", path, std::make_error_code(std::errc::no_such_file_or_directory));
        return;
    }
    // Without recursive, a directory that still has entries makes remove throw by itself.
    if (!fs::remove(path)) throw fs::filesystem_error("cannot remove", path, std::make_error_code(std::errc::no_such_file_or_directory));
}

void copy_regular_file(const fs::path& from, const fs::path& to) {
    const auto source = open_regular_file(from, O_RDONLY);
    struct stat info {};
    if (::fstat(source.get(), &info) != 0) fail("cannot inspect", from);
    // The whole source is read before the target is opened with O_TRUNC, so copying a file onto
    // itself keeps its contents.
    const auto bytes = read_all(source.get(), from);
    // The permission bits take effect only when the target is created, and less the umask; an
    // existing target keeps its own.
    const auto target = open_regular_file(to, O_WRONLY | O_CREAT | O_TRUNC, info.st_mode & 0777);
    write_all(target.get(), bytes, to);
}

void truncate_fd(int fd, std::uint64_t length, const fs::path& path) {
    // A length beyond the current end extends the file with zero bytes.
    if (::ftruncate(fd, static_cast<off_t>(length)) != 0) fail("cannot truncate", path);
}

// Prefers an absolute HOME, then the user database. It throws when both fail, where home() in
// base_directories.cpp falls back to the root.
fs::path home_directory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    throw std::runtime_error("the home directory is unknown");
}

// The numbering of "plugin:path|resolve_directory".
FsScope::BaseDirectories numbered_base_directories(std::string identifier) {
    return [identifier = std::move(identifier)](std::uint64_t number) -> std::optional<fs::path> {
        // The range is tested before the number is narrowed: 4294967297 cast straight to a 32-bit
        // enum would become 1 and name the audio directory.
        if (number < std::uint64_t{first_base_directory} || number > std::uint64_t{last_base_directory}) {
            return std::nullopt;
        }
        return base_directory(static_cast<BaseDirectory>(number), identifier);
    };
}

// A call's arguments, with the paths they name resolved in the scope.
class FsCall {
public:
    // Keeps a reference to the access object, so the caller must hold that object until the
    // command is done.
    FsCall(const FileAccess& access, const CommandCall& call)
        : args(call.name, call.args), more(call.name, call.args), access_(access) {}

    // The path under `key`, then the options, whose `base_key` names its base directory.
    fs::path path_of(std::string_view key, std::string_view base_key, FinalLink link) const {
        // The path text is read first, so a missing path is reported before a bad option.
        auto text = args.string(key);
        return access_.scope.resolve(text, more.options("options").optional_whole_number(base_key), link);
    }
    fs::path path(FinalLink link = FinalLink::Follow) const { return path_of("path", "baseDir", link); }
    bool recursive_option() const { return more.options("options").optional_boolean("recursive").value_or(false); }
    // A missing length is 0, so truncate without one empties the file.
    std::uint64_t length() const { return more.optional_whole_number("len").value_or(0); }

    ResourceId add(std::shared_ptr<OpenFile> file) const { return access_.resources->add(std::move(file)); }
    // The file opened by "create" whose resource id is `rid`.
    std::shared_ptr<OpenFile> open_file() const {
        const auto id = more.whole_number("rid");
        // Gives nothing when the id has no open file behind it, which becomes an error naming the
        // id.
        auto file = access_.resources->get<OpenFile>(id);
        if (!file) throw std::invalid_argument("no open file has the resource id " + std::to_string(id));
        return file;
    }

    const CommandArgs args;
    const PluginArgs more;

private:
    const FileAccess& access_;
};

// The bytes are read after the path.
json write_file(const FsCall& call, std::string (*read_bytes)(const FsCall&)) {
    const auto file = call.path();
    // Read before the file is opened, because opening may empty it: bad data must leave the old
    // contents in place.
    const auto bytes = read_bytes(call);
    const auto fd = open_regular_file(file, write_flags(call.more.options("options")));
    write_all(fd.get(), bytes, file);
    return nullptr;
}

// A command on a file opened by "create", one call at a time.
template <class Work>
json on_open_file(const FsCall& call, Work work) {
    const auto file = call.open_file();
    // Declared after the shared pointer, so the lock is released before the file can be destroyed.
    // The pointer keeps the descriptor open until the work ends, even if the table drops its own.
    std::lock_guard lock(file->mutex);
    return work(*file);
}

json read_file(const FsCall& call) {
    const auto file = call.path();
    const auto fd = open_regular_file(file, O_RDONLY);
    // Base64 lets arbitrary bytes travel in a JSON string, which must be valid text.
    return base::encode_base64(read_all(fd.get(), file));
}

json make_directory(const FsCall& call) {
    const auto directory = call.path();
    if (call.recursive_option()) {
        // An already existing directory is accepted here, while the plain form below reports it as
        // an error.
        fs::create_directories(directory);
    } else if (!fs::create_directory(directory)) {
        throw fs::filesystem_error("cannot create the directory", directory,
                                   std::make_error_code(std::errc::file_exists));
    }
    return nullptr;
}

json rename_path(const FsCall& call) {
    // Links are kept on both sides: the link itself is renamed, not the file it points to, and a
    // link at the new path is replaced.
    const auto from = call.path_of("oldPath", "oldPathBaseDir", FinalLink::Keep);
    const auto to = call.path_of("newPath", "newPathBaseDir", FinalLink::Keep);
    fs::rename(from, to);
    return nullptr;
}

json copy_file(const FsCall& call) {
    const auto from = call.path_of("fromPath", "fromPathBaseDir", FinalLink::Follow);
    const auto to = call.path_of("toPath", "toPathBaseDir", FinalLink::Follow);
    copy_regular_file(from, to);
    return nullptr;
}

json truncate_file(const FsCall& call) {
    const auto file = call.path();
    const auto length = call.length();
    // The temporary descriptor lives to the end of the whole expression, so it is still open
    // during the truncation. Without O_CREAT a missing file is an error.
    truncate_fd(open_regular_file(file, O_WRONLY).get(), length, file);
    return nullptr;
}

json create_file(const FsCall& call) {
    const auto file = call.path();
    // Existing contents are dropped. O_APPEND is not set, so later writes go to the descriptor's
    // own position.
    auto fd = open_regular_file(file, O_RDWR | O_CREAT | O_TRUNC);
    return call.add(std::make_shared<OpenFile>(std::move(fd), file));
}

json write_open_file(const FsCall& call) {
    return on_open_file(call, [&](OpenFile& file) -> json {
        const auto bytes = bytes_argument(call.more);
        // Each write continues where the last one on this descriptor ended.
        write_all(file.fd.get(), bytes, file.path);
        return bytes.size();
    });
}

json stat_open_file(const FsCall& call) {
    return on_open_file(call, [](OpenFile& file) -> json {
        struct stat info {};
        if (::fstat(file.fd.get(), &info) != 0) fail("cannot inspect", file.path);
        return file_info(info);
    });
}

json truncate_open_file(const FsCall& call) {
    return on_open_file(call, [&](OpenFile& file) -> json {
        // The write position does not move: after 10 bytes are written and the file is cut to 0, a
        // further 3 bytes land at offset 10 and the size becomes 13, with zeros before them.
        truncate_fd(file.fd.get(), call.length(), file.path);
        return nullptr;
    });
}

}  // namespace

// Every command runs on a worker.
std::vector<Command> fs_commands(FileAccessOf access) {
    // Work is a plain function pointer, so the lambdas passed below cannot capture; what they need
    // must come through FsCall.
    const auto on_fs = [access](std::string_view name, json (*work)(const FsCall&)) {
        return Command{std::string(name),
                       [access, work](CommandCall& call, const CommandArgs&) -> json {
                           // This copy of the shared pointer keeps the scope alive while FsCall
                           // refers to it.
                           const auto current = access();
                           return work(FsCall{*current, call});
                       },
                       Runs::on_worker};
    };
    return {
        on_fs("read_file", read_file),
        on_fs("write_file",
              [](const FsCall& c) { return write_file(c, [](const FsCall& d) { return bytes_argument(d.more); }); }),
        on_fs("write_text_file",
              [](const FsCall& c) { return write_file(c, [](const FsCall& d) { return d.args.string("data"); }); }),
        on_fs("exists", [](const FsCall& c) -> json { return fs::exists(c.path()); }),
        on_fs("stat", [](const FsCall& c) { return stat_path(c.path(), true); }),
        on_fs("lstat", [](const FsCall& c) { return stat_path(c.path(FinalLink::Keep), false); }),
        on_fs("size", [](const FsCall& c) -> json { return total_size(c.path()); }),
        on_fs("read_dir", [](const FsCall& c) { return directory_entries(c.path()); }),
        on_fs("mkdir", make_directory),
        on_fs("remove",
              [](const FsCall& c) -> json {
                  // The final link is kept, so removing a link deletes the link and leaves its
                  // target.
                  const auto target = c.path(FinalLink::Keep);
                  remove_path(target, c.recursive_option());
                  return nullptr;
              }),
        on_fs("rename", rename_path),
        on_fs("copy_file", copy_file),
        on_fs("truncate", truncate_file),
        on_fs("create", create_file),
        on_fs("write", write_open_file),
        on_fs("fstat", stat_open_file),
        on_fs("ftruncate", truncate_open_file),
    };
}

Plugin fs_plugin(std::shared_ptr<ResourceTable> resources) {
    // A pointer to a pointer: the commands are made now and share the outer one, while setup fills
    // in the inner one later.
    auto access = std::make_shared<std::shared_ptr<const FileAccess>>();
    Plugin plugin;
    plugin.name = "fs";
    plugin.setup = [access, resources](AppHandle app, const json&) {
        // The home directory is looked up once at setup, while numbered base directories are
        // worked out each time one is asked for.
        FsScope scope{app.context().capabilities, home_directory(),
                      numbered_base_directories(app.context().config.identity.identifier)};
        *access = std::make_shared<const FileAccess>(FileAccess{std::move(scope), resources});
    };
    // Reads the inner pointer at each call, so the commands see what setup stored.
    plugin.commands = fs_commands([access] { return *access; });
    return plugin;
}

}  // namespace shell
