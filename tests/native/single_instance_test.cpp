// The single-instance lock and hand-over: wire form, claiming, stale sockets, malformed
// messages, and peers of another user (as root, through a child that drops to "nobody").

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "shell/plugins/single_instance.hpp"
#include "test_kit.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using shell::Claim;
using shell::LaunchRequest;
using shell::PrimaryInstance;

// The usual number of this user on Linux, used as the group id too.
constexpr uid_t nobody = 65534;

// Like /tmp: anyone may create files, only the owner removes them.
struct SharedDirectory {
    // Runs after the members are set up, so the directory already exists. The leading 1 is the
    // sticky bit, which keeps users from removing each other's files.
    SharedDirectory() { chmod(path.c_str(), 01777); }
    test_kit::TemporaryDirectory directory;
    // Refers into the member above, which therefore has to be declared first.
    const fs::path& path = directory.path();
};

// Collects the hand-overs a primary instance takes.
class Inbox {
public:
    // The handler keeps a pointer to this inbox, so the inbox has to be alive whenever a hand-over
    // comes in. Returning true tells the instance that the request was taken; a test below returns
    // false to see it refused.
    shell::LaunchHandler handler() {
        return [this](LaunchRequest request) {
            std::lock_guard lock(mutex_);
            received_.push_back(std::move(request));
            return true;
        };
    }

    // Returns a copy made under the lock, because hand-overs are added from another thread than
    // the one that checks them.
    std::vector<LaunchRequest> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    std::mutex mutex_;
    std::vector<LaunchRequest> received_;
};

sockaddr_un address_of(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts out zeroed and at most one byte less than its size is copied, so the path
    // stays terminated. A longer path would be cut short.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

base::UniqueFd connect_to(const fs::path& path) {
    base::UniqueFd fd{socket(AF_UNIX, SOCK_STREAM, 0)};
    const auto address = address_of(path);
    // On failure the result is an empty descriptor, which callers have to check with valid(); the
    // socket itself is closed as fd goes out of scope.
    if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    return fd;
}

// A body behind a 4-byte big-endian length of the given value.
std::string framed(std::uint32_t length, const std::string& body) {
    std::string frame;
    // Takes the highest byte first: a length of 18 becomes the bytes 0, 0, 0, 18. The length need
    // not match the body, which lets the tests build frames that lie about their size.
    for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((length >> shift) & 0xff));
    return frame + body;
}

// Sends raw bytes as a hand-over and tells whether the instance acknowledged them.
bool acknowledged(const fs::path& socket, const std::string& bytes) {
    auto fd = connect_to(socket);
    if (!fd.valid()) return false;
    // MSG_NOSIGNAL turns a write to a connection that the instance has already closed into an
    // error; otherwise SIGPIPE would end the test program.
    send(fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // Ends the sending side only: an instance that waits for more bytes sees the end of the data,
    // while its answer can still be received.
    shutdown(fd.get(), SHUT_WR);
    char answer = 0;
    // An acknowledgement is one byte. If the instance closes without answering, recv returns 0,
    // and on an error -1; both count as no.
    return recv(fd.get(), &answer, 1, 0) == 1;
}

// Throws instead of asserting, because GoogleTest's fatal assertions need a function that returns
// void.
PrimaryInstance claim_primary(const shell::InstancePaths& paths) {
    auto claim = shell::claim_instance(paths, {}, 100ms);
    if (!std::holds_alternative<PrimaryInstance>(claim)) throw std::runtime_error("not the primary instance");
    return std::move(std::get<PrimaryInstance>(claim));
}

// Runs body in a child process as the user "nobody"; the child's exit status is its verdict.
int as_nobody(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The group is changed first, since after giving up root the process may no longer change
        // it. Status 90 tells a failed change of user from a verdict of the body.
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(90);
        // _exit leaves the child without running the exit handlers and static destructors copied
        // from the test program.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // 99 stands for a child that did not exit by itself, for example one ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// A listening socket of the user "nobody" at path, in a child that waits for one connection:
// exit 0 when nobody connected, 1 when a peer connected but sent nothing, 2 when it sent data.
struct ForeignListener {
    // The constructor returns once the child is listening. The child reports this with one byte
    // through a pipe, so that the test cannot look at the path before the socket is there.
    explicit ForeignListener(const fs::path& path) {
        int ready[2];
        if (pipe(ready) != 0) throw std::runtime_error("pipe");
        child = fork();
        if (child == 0) {
            close(ready[0]);
            if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(90);
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            const auto address = address_of(path);
            if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0) _exit(91);
            // Opens the socket to everyone, so that file permissions are not what keeps a peer
            // from connecting.
            chmod(path.c_str(), 0666);
            (void)!write(ready[1], "r", 1);
            pollfd waiting{fd, POLLIN, 0};
            // 1500 milliseconds outlast the 200 that the tests below allow for a hand-over, so a
            // connection attempt falls within the wait.
            if (poll(&waiting, 1, 1500) <= 0) _exit(0);
            const int connection = accept(fd, nullptr, nullptr);
            char byte = 0;
            // recv waits for data or for the peer to close, so a peer that connects and leaves
            // without a word gives 1.
            _exit(recv(connection, &byte, 1, 0) > 0 ? 2 : 1);
        }
        // The parent has to give up its own writing end: if the child dies before reporting, the
        // read below then sees the end of the pipe instead of waiting for good.
        close(ready[1]);
        char byte = 0;
        (void)!read(ready[0], &byte, 1);
        close(ready[0]);
    }

    // Waits for the child to finish, up to its full poll time if nobody connects. To be called
    // once: the child is then gone, and a second waitpid would leave status at 0, which reads as a
    // verdict of 0.
    int verdict() {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    }

    pid_t child = -1;
};

TEST(LaunchWire, RoundTripsArgumentsAndDirectory) {
    // Covers an empty list, an empty argument between others, text beyond ASCII, and an argument
    // with a newline and a byte that is not UTF-8; none of these may act as a separator or be
    // changed.
    const std::vector<LaunchRequest> cases = {
        {{}, ""},
        {{"/usr/bin/oxel"}, "/home/ana"},
        {{"/usr/bin/oxel", "--flag", "", "oxel://chat/1?x=é", std::string("a\nb\xff", 4)}, "/tmp/dir with space"},
    };
    for (const auto& request : cases) {
        const auto frame = shell::encode_launch(request);
        ASSERT_GE(frame.size(), 4u);
        // The first 4 bytes of the frame are its length; decoding takes what follows them.
        EXPECT_EQ(shell::decode_launch(std::string_view(frame).substr(4)), request);
    }
}

TEST(LaunchWire, MalformedBodiesAreRefused) {
    // The body is a 4-byte count, then each argument and the directory behind a 4-byte length.
    // Cutting 9 bytes removes the directory, 4 for its length and 5 for "/home". Keeping 10 leaves
    // the count, the first length and 2 of the 13 bytes of "/usr/bin/oxel".
    const auto body = shell::encode_launch({{"/usr/bin/oxel", "--flag"}, "/home"}).substr(4);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"truncated count", body.substr(0, 2)},
        {"truncated argument", body.substr(0, 10)},
        {"no directory", body.substr(0, body.size() - 9)},
        {"trailing bytes", body + "x"},
        {"count beyond the body", std::string("\xff\xff\xff\xff", 4) + body.substr(4)},
        {"length beyond the body", std::string("\0\0\0\1\xff\xff\xff\xf0", 8)},
    };
    for (const auto& [name, bytes] : cases) EXPECT_EQ(shell::decode_launch(bytes), std::nullopt) << name;
}

TEST(InstancePaths, NamedFromIdentifierAndUser) {
    const auto paths = shell::instance_paths("/tmp", "com.oxel.client", 1000);
    EXPECT_EQ(paths.lock_file, "/tmp/com.oxel.client-1000.lock");
    EXPECT_EQ(paths.socket, "/tmp/com.oxel.client-1000.sock");
}

TEST(SingleInstance, SecondLaunchHandsOverToTheFirst) {
    SharedDirectory dir;
    const auto paths = shell::instance_paths(dir.path, "com.oxel.test", geteuid());
    auto primary = claim_primary(paths);
    Inbox inbox;
    ASSERT_TRUE(primary.listen(inbox.handler()).ok());
    // Reading and writing for the owner and nothing for others; the mask leaves special bits out
    // of the comparison.
    EXPECT_EQ(fs::status(paths.socket).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    const LaunchRequest second{{"/usr/bin/oxel", "--extra", "oxel://open"}, "/home/ana"};
    EXPECT_TRUE(std::holds_alternative<shell::HandedOver>(shell::claim_instance(paths, second, 1s)));
    // Checked without waiting: the hand-over counts as done only after the handler has taken the
    // request.
    EXPECT_EQ(inbox.received(), std::vector<LaunchRequest>{second});

    // Released, the next launch becomes the instance itself.
    primary.release();
    // Releasing removes the socket file, so the next launch finds nothing left to clear away.
    EXPECT_FALSE(fs::exists(paths.socket));
    EXPECT_TRUE(std::holds_alternative<PrimaryInstance>(shell::claim_instance(paths, second, 100ms)));
}

TEST(SingleInstance, SimultaneousLaunchesMakeOneInstance) {
    SharedDirectory dir;
    const auto paths = shell::instance_paths(dir.path, "com.oxel.test", geteuid());
    Inbox inbox;
    std::mutex mutex;
    std::vector<Claim> claims;
    std::vector<std::thread> launches;
    for (int i = 0; i < 3; ++i) {
        // The number is captured by value because the loop goes on changing it while the threads
        // run; the rest is shared by reference.
        launches.emplace_back([&, i] {
            auto claim = shell::claim_instance(paths, {{"launch " + std::to_string(i)}, "/"}, 2s);
            // The one that wins starts answering, as the program does right after.
            if (auto* primary = std::get_if<PrimaryInstance>(&claim)) {
                EXPECT_TRUE(primary->listen(inbox.handler()).ok());
            }
            std::lock_guard lock(mutex);
            // The claim is kept until the test ends. Were it to die with its thread, the lock
            // would be free again and a slower launch could become a second instance.
            claims.push_back(std::move(claim));
        });
    }
    for (auto& launch : launches) launch.join();
    const auto primaries = std::count_if(claims.begin(), claims.end(), [](const Claim& claim) {
        return std::holds_alternative<PrimaryInstance>(claim);
    });
    const auto handed_over = std::count_if(claims.begin(), claims.end(), [](const Claim& claim) {
        return std::holds_alternative<shell::HandedOver>(claim);
    });
    EXPECT_EQ(primaries, 1);
    EXPECT_EQ(handed_over, 2);
    // Both launches that lost have to arrive, so three launches make one instance and two
    // requests.
    EXPECT_EQ(inbox.received().size(), 2u);
}

TEST(SingleInstance, InstanceThatRefusesIsNotHandedOver) {
    SharedDirectory dir;
    const auto paths = shell::instance_paths(dir.path, "com.oxel.test", geteuid());
    auto primary = claim_primary(paths);
    // The instance listens and receives the request, but its handler turns it down; the second
    // launch must not take that for a hand-over.
    ASSERT_TRUE(primary.listen([](LaunchRequest) { return false; }).ok());
    const auto claim = shell::claim_instance(paths, {{"x"}, "/"}, 100ms);
    EXPECT_TRUE(std::holds_alternative<shell::Unanswered>(claim));
}

TEST(SingleInstance, StaleSocketIsClearedAndReplaced) {
    SharedDirectory dir;
    const auto paths = shell::instance_paths(dir.path, "com.oxel.test", geteuid());
    {
        // An instance that was killed: its socket file stays, nobody listens.
        base::UniqueFd dead{socket(AF_UNIX, SOCK_STREAM, 0)};
        const auto address = address_of(paths.socket);
        // Bound but not listened on. Closing the descriptor at the end of the block leaves the
        // file behind, since a Unix socket's path goes away only when it is unlinked.
        ASSERT_EQ(bind(dead.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ASSERT_TRUE(fs::is_socket(paths.socket));
    auto primary = claim_primary(paths);
    Inbox inbox;
    // The leftover file would make a plain bind fail with the address in use, so it has to be
    // cleared before the new socket can take its place.
    ASSERT_TRUE(primary.listen(inbox.handler()).ok());
    EXPECT_TRUE(std::holds_alternative<shell::HandedOver>(shell::claim_instance(paths, {{"a"}, "/"}, 1s)));
    EXPECT_EQ(inbox.received().size(), 1u);
}

TEST(SingleInstance, MalformedHandOverIsDroppedAndTheListenerGoesOn) {
    SharedDirectory dir;
    const auto paths = shell::instance_paths(dir.path, "com.oxel.test", geteuid());
    auto primary = claim_primary(paths);
    Inbox inbox;
    ASSERT_TRUE(primary.listen(inbox.handler()).ok());

    const auto valid = shell::encode_launch({{"a"}, "/"});
    const auto body = valid.substr(4);
    // The body is 14 bytes long. "Trailing bytes" announces 18 and sends 18, so the frame is whole
    // but its contents have 4 too many. "Shorter than its length" announces 18 and sends 14. The
    // fourth announces 2,147,483,647 bytes, which has to be refused on the number alone.
    const std::vector<std::pair<std::string, std::string>> malformed = {
        {"nothing at all", ""},
        {"trailing bytes", framed(body.size() + 4, body + "junk")},
        {"shorter than its length", framed(body.size() + 4, body)},
        {"larger than allowed", framed(0x7fffffff, body)},
        {"nine arguments in no bytes", framed(4, std::string("\0\0\0\x09", 4))},
    };
    for (const auto& [name, bytes] : malformed) EXPECT_FALSE(acknowledged(paths.socket, bytes)) << name;
    EXPECT_TRUE(inbox.received().empty());

    // The same listener still answers a valid request after the five malformed ones.
    EXPECT_TRUE(acknowledged(paths.socket, valid));
    EXPECT_EQ(inbox.received().size(), 1u);
}

TEST(SingleInstance, LockFileOfAnotherUserIsNotUsed) {
    SharedDirectory dir;
    const auto paths = shell::instance_paths(dir.path, "com.oxel.test", geteuid());
    // A link to a file that does not exist stands where the lock file belongs. Opening it for
    // creation and following the link would create "elsewhere", which the last check looks for.
    fs::create_symlink(dir.path / "elsewhere", paths.lock_file);
    EXPECT_TRUE(std::holds_alternative<shell::Unavailable>(shell::claim_instance(paths, {}, 100ms)));
    EXPECT_FALSE(fs::exists(dir.path / "elsewhere"));
}

class ForeignUser : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test's body from running, so none of these tests goes on
        // without the rights it needs.
        if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    }
};

TEST_F(ForeignUser, HandOverFromAnotherUserIsRefused) {
    SharedDirectory dir;
    const auto paths = shell::instance_paths(dir.path, "com.oxel.test", geteuid());
    auto primary = claim_primary(paths);
    Inbox inbox;
    ASSERT_TRUE(primary.listen(inbox.handler()).ok());
    // Even if the socket file were open to everyone, the peer's credentials decide.
    chmod(paths.socket.c_str(), 0666);

    const auto frame = shell::encode_launch({{"/usr/bin/oxel", "--evil"}, "/"});
    // The child answers 1 if it was acknowledged and 0 if not. A child that could not change user
    // gives 90, so it is not mistaken for a refusal.
    EXPECT_EQ(as_nobody([&] { return acknowledged(paths.socket, frame) ? 1 : 0; }), 0);
    EXPECT_TRUE(inbox.received().empty());
}

TEST_F(ForeignUser, SocketPathOfAnotherUserIsNeverUsed) {
    SharedDirectory dir;
    const auto paths = shell::instance_paths(dir.path, "com.oxel.test", geteuid());
    // The other user takes the path before this user's instance exists; the sticky directory would
    // let that file be removed by its owner alone, root aside.
    ForeignListener squatter{paths.socket};
    auto holder = claim_primary(paths);  // the lock is held: a second launch would hand over

    EXPECT_TRUE(std::holds_alternative<shell::Unanswered>(shell::claim_instance(paths, {{"secret"}, "/"}, 200ms)));
    // The primary does not remove or take over the other user's socket either.
    EXPECT_FALSE(holder.listen([](LaunchRequest) { return true; }).ok());
    EXPECT_TRUE(fs::is_socket(paths.socket));
    // Waits for the listener to give up; 0 means that the owner of the file was noticed before a
    // connection was made.
    EXPECT_EQ(squatter.verdict(), 0) << "the other user's socket was connected to";
}

TEST_F(ForeignUser, ListenerOfAnotherUserBehindThisUsersPathGetsNothing) {
    SharedDirectory dir;
    const auto paths = shell::instance_paths(dir.path, "com.oxel.test", geteuid());
    ForeignListener impostor{paths.socket};
    // The file looks like this user's; only the peer's credentials tell.
    ASSERT_EQ(chown(paths.socket.c_str(), geteuid(), getegid()), 0);
    auto holder = claim_primary(paths);

    // The short time limit is enough: the launch has to give up and report that nobody answered,
    // not count this as a hand-over.
    EXPECT_TRUE(std::holds_alternative<shell::Unanswered>(shell::claim_instance(paths, {{"secret"}, "/"}, 200ms)));
    // 1 means that a connection was made and closed again without a byte. Here connecting cannot
    // be avoided, as the peer's credentials can be read only from a connection; 2 would mean that
    // the request was sent.
    EXPECT_EQ(impostor.verdict(), 1) << "the hand-over reached a process of another user";
}

}  // namespace
