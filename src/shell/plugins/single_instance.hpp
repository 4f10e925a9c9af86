#pragma once
// One running instance per user. A lock file decides which process is the instance; a later
// launch hands its command line and working directory to it over a Unix socket and ends.
// Both ends check that the other runs as the same user, a socket file of another user is
// never used, and a hand-over is data only: a malformed one is dropped.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/status.hpp"
#include "base/unique_fd.hpp"
#include "shell/engine/app_handle.hpp"
#include "shell/engine/plugin.hpp"

namespace shell {

struct LaunchRequest {
    std::vector<std::string> arguments;  // the program's own path first
    std::string working_directory;

    bool operator==(const LaunchRequest&) const = default;
};

struct InstancePaths {
    std::filesystem::path lock_file;
    std::filesystem::path socket;
};

// "/tmp", or $OXEL_INSTANCE_DIR when that is an absolute path (test runs keep apart with it).
std::filesystem::path instance_directory();

// <directory>/<identifier>-<uid>.lock and <directory>/<identifier>-<uid>.sock
InstancePaths instance_paths(const std::filesystem::path& directory, std::string_view identifier, uid_t uid);

// A hand-over on the wire: a 4-byte length, then the body: the number of arguments, each
// argument, the working directory. Counts and string lengths are 4 bytes, all big-endian.
inline constexpr std::size_t max_launch_bytes = std::size_t{8} << 20;
std::string encode_launch(const LaunchRequest& request);
// Decodes a body (without its length); nothing when it is malformed.
std::optional<LaunchRequest> decode_launch(std::string_view body);

// Gets each well-formed hand-over from a process of the same user; true acknowledges it,
// which ends the other process.
using LaunchHandler = std::function<bool(LaunchRequest)>;

class InstanceListener;

// This process is the instance: it holds the lock until released or gone.
class PrimaryInstance {
public:
    PrimaryInstance(InstancePaths paths, base::UniqueFd lock);
    PrimaryInstance(PrimaryInstance&&) noexcept;
    PrimaryInstance& operator=(PrimaryInstance&&) = delete;
    ~PrimaryInstance();

    // Clears a stale socket of this user and answers hand-overs on a thread of its own.
    // Fails when the socket's path belongs to another user or cannot be bound.
    base::Status listen(LaunchHandler handler);

    // Stops answering, removes the socket and frees the lock for the next launch.
    void release();

private:
    InstancePaths paths_;
    base::UniqueFd lock_;
    std::unique_ptr<InstanceListener> listener_;
};

struct HandedOver {};
// Another process holds the lock but took no hand-over within the patience.
struct Unanswered {
    std::string reason;
};
// The lock file cannot be used (another user's file, a link, no access).
struct Unavailable {
    std::string reason;
};
using Claim = std::variant<PrimaryInstance, HandedOver, Unanswered, Unavailable>;

// Takes the lock, or else hands the request to the instance holding it, retrying while
// that instance is still starting or just ending.
Claim claim_instance(const InstancePaths& paths, const LaunchRequest& request, std::chrono::milliseconds patience);

using SecondLaunchHandler = std::function<void(AppHandle, const LaunchRequest&)>;

// Registered first. In its set-up a second launch hands over its arguments (the program's
// path first) and the working directory, and ends with status 0 before any other plug-in
// is set up; the instance calls on_second_launch on the main thread with every hand-over.
Plugin single_instance_plugin(std::vector<std::string> arguments, SecondLaunchHandler on_second_launch);

}  // namespace shell
