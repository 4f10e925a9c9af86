#pragma once
// A page's calls and their answers between the web-process extension and the shell: their bytes
// (frames), and the socket that carries them, one per page (FrameChannel). Used on both sides.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>

#include <glib.h>

#include "base/unique_fd.hpp"

namespace shell::bridge_frame {

// Frames up to this size travel in the socket's record; larger ones in a sealed memory file
// sent with it.
inline constexpr std::size_t inline_limit = 64 * 1024;

// The web-process extension's message that hands the page's web view its end of the socket.
inline constexpr const char* channel_message = "oxel-bridge-channel";

enum class Kind : char { string = 's', json = 'j', error = 'e', script = 'x' };

// A string as its UTF-8 bytes, anything else as JSON text. Only in answers: `error`, and `script`,
// a script for the page to evaluate (an event), which answers no call. Events go the way answers
// go, so that the page gets them in the order they were sent.
struct Value {
    Kind kind = Kind::json;
    std::string_view bytes;
};

struct Member {
    std::string_view name;
    Value value;
};

struct Call {
    std::uint64_t id = 0;
    std::string_view token;
    std::string_view command;
    // An object's members, or, when the arguments are no object, their one value.
    bool is_object = true;
    std::vector<Member> members;
    Value value;
};

struct Answer {
    std::uint64_t id = 0;
    Value value;
};

// A frame as pieces: sizes and small bytes of its own, large bytes by reference (they must outlive
// the writer), so that a large frame is written out without being joined first.
class Writer {
public:
    void byte(char value);
    void number(std::uint64_t value);
    void text(std::string_view bytes);
    std::size_t size() const { return size_; }
    void append_to(std::string& out) const;
    // Writes every piece to the descriptor, in order.
    bool write_to(int fd) const;

private:
    struct Piece {
        const char* external;  // null: `size` bytes of own_ from `offset`
        std::size_t offset;
        std::size_t size;
    };
    void own(const void* data, std::size_t size);

    std::string own_;
    std::vector<Piece> pieces_;
    std::size_t size_ = 0;
};

Writer encode_call(const Call& call);
Writer encode_answer(const Answer& answer);
// Nothing when the bytes are no whole frame of their kind. The views point into `frame`.
std::optional<Call> decode_call(std::string_view frame);
std::optional<Answer> decode_answer(std::string_view frame);

// A connected pair of sequenced-packet sockets, close-on-exec and non-blocking.
std::optional<std::pair<base::UniqueFd, base::UniqueFd>> socket_pair();

// Sends `bytes` as one record with `file` (when not -1) passed along; sendmsg's result.
ssize_t send_record(int socket, std::string_view bytes, int file, int flags);

// One end of a page's socket: each frame sent is one record, received whole and in order on the
// thread's default main loop. Sending never blocks: records wait in a queue while the other end is
// slow to read. One thread only.
class FrameChannel {
public:
    // The frame is valid during the call. The channel may be destroyed in it.
    using OnFrame = std::function<void(std::string_view frame)>;
    // Once, when the other end is gone or broke the record format; the channel may be destroyed in it.
    using OnClosed = std::function<void()>;

    FrameChannel(base::UniqueFd socket, OnFrame on_frame, OnClosed on_closed);
    ~FrameChannel();
    FrameChannel(const FrameChannel&) = delete;
    FrameChannel& operator=(const FrameChannel&) = delete;

    // False when the frame was dropped: no memory file could be made for it, or the other end is gone.
    bool send(const Writer& frame);

private:
    struct Record {
        std::string bytes;
        base::UniqueFd file;
    };
    static gboolean on_readable(gint fd, GIOCondition condition, gpointer data);
    static gboolean on_writable(gint fd, GIOCondition condition, gpointer data);
    // Reads a record if one is there; false when the channel is to close.
    bool read_one();
    bool flush();
    void close_now();

    base::UniqueFd socket_;
    OnFrame on_frame_;
    OnClosed on_closed_;
    std::vector<char> buffer_;
    std::deque<Record> queue_;
    unsigned read_source_ = 0;
    unsigned write_source_ = 0;
    bool broken_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace shell::bridge_frame
