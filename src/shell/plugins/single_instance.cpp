/*
 * Keeps one primary instance per user and identifier. The process that gets the lock on the lock
 * file becomes the primary and listens on a Unix socket; a later one sends its arguments and
 * working directory there, waits for one acknowledging byte and exits. The lock decides who is
 * primary and the socket only carries launches. The socket file is created and removed only while
 * the lock is held, which fixes the order of steps in listen and release. The listener has its own
 * thread and passes launches on to the main thread.
 */
#include "shell/plugins/single_instance.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "context/app_context.hpp"

namespace shell {

namespace {

constexpr char acknowledgement = 'k';
constexpr auto peer_timeout = std::chrono::seconds(1);
// Longer than the instance may spend on a slow peer before it gets to this one.
constexpr auto acknowledgement_timeout = std::chrono::seconds(3);
constexpr auto retry_interval = std::chrono::milliseconds(20);
constexpr auto hand_over_patience = std::chrono::seconds(5);

std::string system_error(const std::string& what) { return what + ": " + std::strerror(errno); }

// Big-endian, high byte first: 258 is written as 00 00 01 02. get_u32 reads the same order.
void put_u32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

std::uint32_t get_u32(std::string_view bytes) {
    std::uint32_t value = 0;
    // The cast to unsigned char keeps a byte of 0x80 or more from spreading its sign bit over the
    // value. The caller must supply at least four bytes.
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

void put_string(std::string& out, std::string_view text) {
    put_u32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

class BodyReader {
public:
    explicit BodyReader(std::string_view body) : rest_(body) {}

    std::optional<std::uint32_t> u32() {
        if (rest_.size() < 4) return std::nullopt;
        const auto value = get_u32(rest_);
        rest_.remove_prefix(4);
        return value;
    }

    // The length comes from the sender, so it is compared with what is left before anything is
    // copied. After a failure the reader may already have passed the length, so the caller must
    // give up the whole body.
    std::optional<std::string> string() {
        const auto length = u32();
        if (!length || *length > rest_.size()) return std::nullopt;
        std::string text{rest_.substr(0, *length)};
        rest_.remove_prefix(*length);
        return text;
    }

    std::size_t remaining() const { return rest_.size(); }

private:
    std::string_view rest_;
};

void set_timeouts(int fd, std::chrono::milliseconds timeout) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    const timeval value{static_cast<time_t>(seconds.count()),
                        static_cast<suseconds_t>((timeout - seconds).count() * 1000)};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value);
}

bool peer_is_same_user(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// False when the peer closes early, on a timeout (recv then fails with EAGAIN) and on other
// errors; the buffer may then be partly filled.
bool read_exactly(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const auto got = ::recv(fd, data, size, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool send_all(int fd, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL: a peer that has closed gives an error here instead of a SIGPIPE that would
        // by default end the process.
        const auto sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

std::optional<sockaddr_un> socket_address(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto& text = path.native();
    if (text.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// Opens the lock file without following links, and only when it is this user's regular file.
base::UniqueFd open_lock_file(const std::filesystem::path& path, std::string& problem) {
    // Close-on-exec matters for the lock: flock belongs to the open file description, and a
    // program started from here would hold the lock on through an inherited descriptor.
    base::UniqueFd fd{::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (!fd.valid()) {
        problem = system_error("cannot open " + path.string());
        return {};
    }
    struct stat info {};
    if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        problem = path.string() + " is not a file of this user";
        return {};
    }
    return fd;
}

struct HandOver {
    bool delivered = false;
    std::string problem;
};

HandOver hand_over(const std::filesystem::path& path, std::string_view frame) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return {false, "no socket at " + path.string()};
    if (!S_ISSOCK(info.st_mode) || info.st_uid != geteuid()) {
        return {false, path.string() + " is not a socket of this user"};
    }
    const auto address = socket_address(path);
    if (!address) return {false, path.string() + " is too long for a socket"};
    base::UniqueFd fd{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (!fd.valid()) return {false, system_error("socket")};
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        return {false, system_error("nobody answers on " + path.string())};
    }
    if (!peer_is_same_user(fd.get())) return {false, "the process on " + path.string() + " runs as another user"};
    // Set before the exchange, so that an instance that does not answer makes the read fail
    // instead of blocking for good.
    set_timeouts(fd.get(), acknowledgement_timeout);
    char answer = 0;
    if (!send_all(fd.get(), frame) || !read_exactly(fd.get(), &answer, 1) || answer != acknowledgement) {
        return {false, "the instance on " + path.string() + " did not take the hand-over"};
    }
    return {true, ""};
}

}  // namespace

std::filesystem::path instance_directory() {
    const char* override_dir = std::getenv("OXEL_INSTANCE_DIR");
    // A relative value is ignored: each process would resolve it against its own working directory
    // and could miss the others' lock.
    if (override_dir != nullptr && override_dir[0] == '/') return override_dir;
    return "/tmp";
}

InstancePaths instance_paths(const std::filesystem::path& directory, std::string_view identifier, uid_t uid) {
    // The user id keeps users who share the directory apart: identifier "app" and uid 1000 give
    // app-1000.lock and app-1000.sock.
    const auto stem = std::string(identifier) + "-" + std::to_string(uid);
    return {directory / (stem + ".lock"), directory / (stem + ".sock")};
}

// Layout: body length, argument count, each argument as length and bytes, then the working
// directory in the same form. For {"a"} and "/" the body is 4 + 5 + 5 = 14 bytes and the frame 18.
std::string encode_launch(const LaunchRequest& request) {
    std::string body;
    put_u32(body, static_cast<std::uint32_t>(request.arguments.size()));
    for (const auto& argument : request.arguments) put_string(body, argument);
    put_string(body, request.working_directory);
    std::string frame;
    put_u32(frame, static_cast<std::uint32_t>(body.size()));
    return frame + body;
}

std::optional<LaunchRequest> decode_launch(std::string_view body) {
    BodyReader reader{body};
    const auto count = reader.u32();
    // Every argument takes at least its 4-byte length.
    if (!count || *count > reader.remaining() / 4) return std::nullopt;
    LaunchRequest request;
    // The check above bounds this: with 8 bytes after the count, room is reserved for at most 2
    // arguments.
    request.arguments.reserve(*count);
    for (std::uint32_t i = 0; i < *count; ++i) {
        auto argument = reader.string();
        if (!argument) return std::nullopt;
        request.arguments.push_back(std::move(*argument));
    }
    auto directory = reader.string();
    if (!directory || reader.remaining() != 0) return std::nullopt;
    request.working_directory = std::move(*directory);
    return request;
}

// Answers hand-overs one after another on its own thread; a wake-up pipe stops it.
class InstanceListener {
public:
    InstanceListener(base::UniqueFd socket, LaunchHandler handler) : socket_(std::move(socket)), handler_(std::move(handler)) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error(system_error("pipe"));
        wake_read_.reset(ends[0]);
        wake_write_.reset(ends[1]);
        // Started last, when the socket and the pipe are in place, because serve reads both at
        // once.
        thread_ = std::thread([this] { serve(); });
    }

    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // Wakes poll and waits for the thread, which first finishes an answer it has begun. The
    // descriptors are members and are closed only after the join.
    ~InstanceListener() {
        const char stop = 0;
        while (::write(wake_write_.get(), &stop, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
    }

private:
    void serve() {
        pollfd watched[2] = {{socket_.get(), POLLIN, 0}, {wake_read_.get(), POLLIN, 0}};
        for (;;) {
            if (::poll(watched, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (watched[1].revents != 0) return;
            if ((watched[0].revents & POLLIN) == 0) continue;
            base::UniqueFd connection{::accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC)};
            if (connection.valid()) answer(connection.get());
        }
    }

    void answer(int connection) {
        if (!peer_is_same_user(connection)) return;
        set_timeouts(connection, peer_timeout);
        char length_bytes[4];
        if (!read_exactly(connection, length_bytes, sizeof length_bytes)) return;
        const auto length = get_u32(std::string_view(length_bytes, sizeof length_bytes));
        // Checked before the body is allocated, since the length is the sender's word.
        if (length > max_launch_bytes) return;
        std::string body(length, '\0');
        if (!read_exactly(connection, body.data(), body.size())) return;
        auto request = decode_launch(body);
        // No acknowledgement when the launch is malformed or the handler refuses it: the
        // connection closes, and the other process tries again until its patience ends.
        if (!request || !handler_(std::move(*request))) return;
        send_all(connection, std::string_view(&acknowledgement, 1));
    }

    base::UniqueFd socket_;
    LaunchHandler handler_;
    base::UniqueFd wake_read_;
    base::UniqueFd wake_write_;
    std::thread thread_;
};

PrimaryInstance::PrimaryInstance(InstancePaths paths, base::UniqueFd lock) : paths_(std::move(paths)), lock_(std::move(lock)) {}
PrimaryInstance::PrimaryInstance(PrimaryInstance&&) noexcept = default;
PrimaryInstance::~PrimaryInstance() { release(); }

base::Status PrimaryInstance::listen(LaunchHandler handler) {
    const auto& path = paths_.socket;
    struct stat info {};
    // The old file must go first, because bind fails on a path that exists.
    if (lstat(path.c_str(), &info) == 0) {
        if (info.st_uid != geteuid()) return base::Status::failure(path.string() + " belongs to another user");
        // Left by an instance that ended without cleaning up: this process holds the lock.
        if (::unlink(path.c_str()) != 0) return base::Status::failure(system_error("cannot remove " + path.string()));
    } else if (errno != ENOENT) {
        return base::Status::failure(system_error("cannot inspect " + path.string()));
    }
    const auto address = socket_address(path);
    if (!address) return base::Status::failure(path.string() + " is too long for a socket");
    base::UniqueFd fd{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (!fd.valid()) return base::Status::failure(system_error("socket"));
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        return base::Status::failure(system_error("cannot bind " + path.string()));
    }
    ::chmod(path.c_str(), 0600);
    // Connections are refused until this call, so the chmod above comes before the first one can
    // be taken.
    if (::listen(fd.get(), 16) != 0) return base::Status::failure(system_error("cannot listen on " + path.string()));
    listener_ = std::make_unique<InstanceListener>(std::move(fd), std::move(handler));
    return base::Status::success();
}

// May run more than once, from the exit hook and again from the destructor: the second time there
// is no listener and no lock left to let go.
void PrimaryInstance::release() {
    if (listener_) {
        listener_.reset();
        // Still holding the lock: the socket file is this process's own.
        ::unlink(paths_.socket.c_str());
    }
    // Last of all: once the lock is free, a new instance may bind the same path, and an unlink
    // after that would remove its socket.
    lock_.reset();
}

// Each round tries the lock first and then the hand-over. The holder may not listen yet, or may be
// about to end, and trying both again covers either case. At least one round is made even with no
// patience, and a slow hand-over can run past the deadline.
Claim claim_instance(const InstancePaths& paths, const LaunchRequest& request, std::chrono::milliseconds patience) {
    std::string problem;
    auto lock = open_lock_file(paths.lock_file, problem);
    if (!lock.valid()) return Unavailable{problem};
    const auto frame = encode_launch(request);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (flock(lock.get(), LOCK_EX | LOCK_NB) == 0) return PrimaryInstance{paths, std::move(lock)};
        if (errno != EWOULDBLOCK && errno != EINTR) return Unavailable{system_error("cannot lock " + paths.lock_file.string())};
        const auto outcome = hand_over(paths.socket, frame);
        if (outcome.delivered) return HandedOver{};
        if (std::chrono::steady_clock::now() >= deadline) return Unanswered{outcome.problem};
        std::this_thread::sleep_for(retry_interval);
    }
}

Plugin single_instance_plugin(std::vector<std::string> arguments, SecondLaunchHandler on_second_launch) {
    // Shared by setup and exit, and empty until this process becomes the primary, so exit has
    // nothing to release after a failed claim.
    auto instance = std::make_shared<std::optional<PrimaryInstance>>();
    Plugin plugin;
    plugin.name = "single-instance";
    plugin.setup = [instance, arguments = std::move(arguments), on_second_launch = std::move(on_second_launch)](
                       AppHandle app, const nlohmann::json&) {
        std::error_code error;
        const LaunchRequest launch{arguments, std::filesystem::current_path(error).string()};
        const auto paths = instance_paths(instance_directory(), app.context().config.identity.identifier, geteuid());
        auto claim = claim_instance(paths, launch, hand_over_patience);
        if (std::holds_alternative<HandedOver>(claim)) {
            // _exit skips the flushing, exit handlers and static destructors of a normal exit, so
            // buffered output is written out first.
            std::fflush(nullptr);
            _exit(0);
        }
        if (const auto* unanswered = std::get_if<Unanswered>(&claim)) {
            std::fprintf(stderr, "another instance is running but took no hand-over: %s\n", unanswered->reason.c_str());
            std::fflush(nullptr);
            _exit(1);
        }
        if (const auto* unavailable = std::get_if<Unavailable>(&claim)) {
            std::fprintf(stderr, "running without the single-instance lock: %s\n", unavailable->reason.c_str());
            return;
        }
        auto& primary = instance->emplace(std::move(std::get<PrimaryInstance>(claim)));
        // Called on the listener's thread. A failed status from run_on_main_thread makes this
        // return false, and then no acknowledgement is sent.
        const auto status = primary.listen([app, on_second_launch](LaunchRequest request) {
            return app.run_on_main_thread([app, on_second_launch, request = std::move(request)] {
                          on_second_launch(app, request);
                      }).ok();
        });
        // The lock is kept, so a later launch finds it taken and, with nobody listening, ends as
        // Unanswered.
        if (!status.ok()) std::fprintf(stderr, "later launches cannot reach this instance: %s\n", status.message().c_str());
    };
    plugin.exit = [instance](AppHandle) {
        if (*instance) (*instance)->release();
    };
    return plugin;
}

}  // namespace shell
