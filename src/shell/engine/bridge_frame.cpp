/*
 * Encodes calls and answers into byte frames, decodes them again, and moves the frames over a
 * sequenced-packet socket driven by the GLib main loop. An encoder fills a Writer, and send()
 * packs it into one record, either with its bytes inside or with a sealed memory file attached,
 * and queues it. On the receiving end read_one() checks the record and hands the frame to the
 * on_frame callback, where a decoder can turn it into views over the same bytes. The encoders and
 * decoders must keep the same field order, since a frame carries no field tags or version. Failed
 * writes only mark the channel broken; closing, with its callback, happens on the read path.
 */
#include "shell/engine/bridge_frame.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <glib-unix.h>

// Frames, numbers as 64 bits in the machine's order (both ends run on one machine):
//   call   := id text(token) text(command) 'o' count { text(name) value }   (arguments an object)
//           | id text(token) text(command) 'v' value                      (any other arguments)
//   answer := id value
//   value  := kind text(bytes)
//   text   := size bytes
// Records on the socket: 'i' and the frame, or 'f' with a sealed memory file holding the frame.

namespace shell::bridge_frame {

namespace {

// Bytes up to this size are copied into the writer rather than referenced.
constexpr std::size_t copied_limit = 256;
constexpr char inline_record = 'i';
constexpr char file_record = 'f';

// Takes a frame apart from the front. Each method consumes what it returns and gives nothing when
// the bytes run out. A failed read may already have consumed a length or kind, so the caller must
// give up on the frame.
class Reader {
public:
    explicit Reader(std::string_view data) : rest_(data) {}

    std::optional<char> byte() {
        if (rest_.empty()) return std::nullopt;
        const char value = rest_.front();
        rest_.remove_prefix(1);
        return value;
    }
    std::optional<std::uint64_t> number() {
        std::uint64_t value = 0;
        if (rest_.size() < sizeof value) return std::nullopt;
        // Copied rather than cast, because a number may start at any offset in the frame and so be
        // unaligned.
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return value;
    }
    std::optional<std::string_view> text() {
        const auto size = number();
        // The size is compared as 64 bits with what is left, before it is used, so a huge size is
        // refused instead of reaching past the frame.
        if (!size || *size > rest_.size()) return std::nullopt;
        const auto bytes = rest_.substr(0, *size);
        rest_.remove_prefix(*size);
        return bytes;
    }
    std::optional<Value> value(bool in_answer) {
        const auto kind = byte();
        if (!kind) return std::nullopt;
        // The error and script kinds pass only when an answer is read; in a call they make the
        // whole frame invalid.
        const bool known = *kind == char(Kind::string) || *kind == char(Kind::json) ||
                           (in_answer && (*kind == char(Kind::error) || *kind == char(Kind::script)));
        const auto bytes = known ? text() : std::nullopt;
        if (!bytes) return std::nullopt;
        return Value{Kind(*kind), *bytes};
    }
    bool at_end() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

void write_value(Writer& writer, const Value& value) {
    writer.byte(char(value.kind));
    writer.text(value.bytes);
}

// A sealed memory file's bytes, mapped while the object lives.
class Mapping {
public:
    Mapping(void* address, std::size_t size) : address_(address), size_(size) {}
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping() {
        if (size_ > 0) ::munmap(address_, size_);
    }
    std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

    // Nothing unless the file is sealed against shrinking and writing: then its size and bytes
    // stay as they are while mapped.
    static std::unique_ptr<Mapping> of(int fd) {
        constexpr int needed_seals = F_SEAL_SHRINK | F_SEAL_WRITE;
        const int seals = ::fcntl(fd, F_GET_SEALS);
        struct stat status {};
        // The seals are checked before the size is taken, so the file can no longer shrink below
        // the mapped length, which would make a read of the mapping fault.
        if (seals < 0 || (seals & needed_seals) != needed_seals || ::fstat(fd, &status) != 0) return nullptr;
        const auto size = static_cast<std::size_t>(status.st_size);
        // mmap refuses a length of zero, so an empty file becomes an empty view with nothing to
        // unmap.
        if (size == 0) return std::make_unique<Mapping>(nullptr, 0);
        void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (address == MAP_FAILED) return nullptr;
        return std::make_unique<Mapping>(address, size);
    }

private:
    void* address_;
    std::size_t size_;
};

base::UniqueFd sealed_file(const Writer& frame) {
    base::UniqueFd file{::memfd_create("oxel-bridge-frame", MFD_CLOEXEC | MFD_ALLOW_SEALING)};
    constexpr int seals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;
    // The write seal has to come after the writing, as it blocks all later writes. F_SEAL_SEAL
    // then fixes the set of seals. The file offset is left at the end, which does not matter to a
    // receiver that maps from offset 0.
    if (!file.valid() || !frame.write_to(file.get()) || ::fcntl(file.get(), F_ADD_SEALS, seals) != 0) return {};
    return file;
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure too, since retrying it could loop forever.
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

void Writer::own(const void* data, std::size_t size) {
    // Adjacent small writes merge into one piece, so encoding a call with id 7, token "ab",
    // command "x" and no members gives a single piece of 8 + 10 + 9 + 1 + 8 = 36 bytes.
    const bool extends_last = !pieces_.empty() && pieces_.back().external == nullptr;
    if (extends_last) {
        pieces_.back().size += size;
    } else {
        // The piece keeps an offset, not a pointer, because own_ may reallocate as it grows.
        pieces_.push_back({nullptr, own_.size(), size});
    }
    own_.append(static_cast<const char*>(data), size);
    size_ += size;
}

void Writer::byte(char value) { own(&value, 1); }

void Writer::number(std::uint64_t value) { own(&value, sizeof value); }

// A text of 300 bytes adds its 8-byte size to own_ and then a piece pointing at the caller's 300
// bytes; one of 256 bytes or fewer is copied whole, so its source need not outlive the writer.
void Writer::text(std::string_view bytes) {
    number(bytes.size());
    if (bytes.size() <= copied_limit) {
        own(bytes.data(), bytes.size());
        return;
    }
    pieces_.push_back({bytes.data(), 0, bytes.size()});
    size_ += bytes.size();
}

void Writer::append_to(std::string& out) const {
    out.reserve(out.size() + size_);
    for (const auto& piece : pieces_) {
        out.append(piece.external != nullptr ? piece.external : own_.data() + piece.offset, piece.size);
    }
}

bool Writer::write_to(int fd) const {
    for (const auto& piece : pieces_) {
        if (!write_all(fd, piece.external != nullptr ? piece.external : own_.data() + piece.offset, piece.size)) {
            return false;
        }
    }
    return true;
}

Writer encode_call(const Call& call) {
    Writer writer;
    writer.number(call.id);
    writer.text(call.token);
    writer.text(call.command);
    if (!call.is_object) {
        writer.byte('v');
        write_value(writer, call.value);
        return writer;
    }
    writer.byte('o');
    writer.number(call.members.size());
    for (const auto& member : call.members) {
        writer.text(member.name);
        write_value(writer, member.value);
    }
    return writer;
}

Writer encode_answer(const Answer& answer) {
    Writer writer;
    writer.number(answer.id);
    write_value(writer, answer.value);
    return writer;
}

std::optional<Call> decode_call(std::string_view frame) {
    Reader reader{frame};
    Call call;
    const auto id = reader.number();
    // Each step runs only if the one before it succeeded, so testing the last one, shape, covers
    // all four.
    const auto token = id ? reader.text() : std::nullopt;
    const auto command = token ? reader.text() : std::nullopt;
    const auto shape = command ? reader.byte() : std::nullopt;
    if (!shape) return std::nullopt;
    call.id = *id;
    call.token = *token;
    call.command = *command;
    if (*shape == 'v') {
        const auto value = reader.value(false);
        if (!value || !reader.at_end()) return std::nullopt;
        call.is_object = false;
        call.value = *value;
        return call;
    }
    const auto count = *shape == 'o' ? reader.number() : std::nullopt;
    if (!count) return std::nullopt;
    // The count is not used to reserve memory. A count larger than the frame can hold fails at the
    // first missing name. Members keep their order, and repeated names are all kept.
    for (std::uint64_t index = 0; index < *count; ++index) {
        const auto name = reader.text();
        const auto value = name ? reader.value(false) : std::nullopt;
        if (!value) return std::nullopt;
        call.members.push_back({*name, *value});
    }
    // Bytes left over after the last member make the frame invalid.
    if (!reader.at_end()) return std::nullopt;
    return call;
}

std::optional<Answer> decode_answer(std::string_view frame) {
    Reader reader{frame};
    const auto id = reader.number();
    const auto value = id ? reader.value(true) : std::nullopt;
    if (!value || !reader.at_end()) return std::nullopt;
    return Answer{*id, *value};
}

std::optional<std::pair<base::UniqueFd, base::UniqueFd>> socket_pair() {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) return std::nullopt;
    return std::pair{base::UniqueFd{ends[0]}, base::UniqueFd{ends[1]}};
}

FrameChannel::FrameChannel(base::UniqueFd socket, OnFrame on_frame, OnClosed on_closed)
    : socket_(std::move(socket)),
      on_frame_(std::move(on_frame)),
      on_closed_(std::move(on_closed)),
      buffer_(inline_limit + 1) {
    // The socket may have been made elsewhere, so non-blocking mode is set here as well.
    const int flags = ::fcntl(socket_.get(), F_GETFL);
    if (flags >= 0) ::fcntl(socket_.get(), F_SETFL, flags | O_NONBLOCK);
    // The priority the engine dispatches its own messages at.
    read_source_ = g_unix_fd_add_full(G_PRIORITY_HIGH_IDLE, socket_.get(), G_IO_IN, on_readable, this, nullptr);
}

// Both sources hold a bare pointer to this object, so they must go with it. Clearing the shared
// flag tells an on_readable() still on the stack that the channel is gone.
FrameChannel::~FrameChannel() {
    *alive_ = false;
    if (read_source_ != 0) g_source_remove(read_source_);
    if (write_source_ != 0) g_source_remove(write_source_);
}

bool FrameChannel::send(const Writer& frame) {
    if (broken_) return false;
    Record record;
    // A frame of exactly 65536 bytes still goes inline: with its kind byte it makes 65537, the
    // size of the receive buffer. One byte more and it goes by file.
    if (frame.size() <= inline_limit) {
        record.bytes.push_back(inline_record);
        frame.append_to(record.bytes);
    } else {
        record.file = sealed_file(frame);
        // Only this frame is lost here; the channel stays usable for later ones.
        if (!record.file.valid()) return false;
        record.bytes.push_back(file_record);
    }
    queue_.push_back(std::move(record));
    // With a write source pending, earlier records are still waiting, so the new one just joins
    // the queue and order is kept.
    if (write_source_ == 0 && !flush()) {
        // The read side sees the other end go and closes the channel.
        broken_ = true;
        queue_.clear();
        return false;
    }
    return true;
}

ssize_t send_record(int socket, std::string_view bytes, int file, int flags) {
    iovec data{const_cast<char*>(bytes.data()), bytes.size()};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (file >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        // The length leaves out the trailing padding that the control buffer includes: on 64-bit
        // Linux, 20 bytes against 24.
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &file, sizeof file);
    }
    return ::sendmsg(socket, &message, flags);
}

// Sends what the socket takes; the rest waits for it to be writable. False when the socket broke.
bool FrameChannel::flush() {
    while (!queue_.empty()) {
        const auto& record = queue_.front();
        if (send_record(socket_.get(), record.bytes, record.file.valid() ? record.file.get() : -1,
                        MSG_NOSIGNAL | MSG_DONTWAIT) < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
            // The unsent record stays at the front. If A goes out and B would block, the source
            // later resumes with B. When on_writable() is the caller, its source already exists
            // and is not added twice.
            if (write_source_ == 0) {
                write_source_ = g_unix_fd_add(socket_.get(), G_IO_OUT, on_writable, this);
            }
            return true;
        }
        // Dropping the record closes this side's descriptor of the file; the one in flight has its
        // own reference.
        queue_.pop_front();
    }
    return true;
}

gboolean FrameChannel::on_writable(gint, GIOCondition, gpointer data) {
    auto* channel = static_cast<FrameChannel*>(data);
    if (!channel->flush()) {
        channel->broken_ = true;
        channel->queue_.clear();
    }
    if (!channel->queue_.empty()) return G_SOURCE_CONTINUE;
    // The id is cleared before the source is removed, so that the next send() flushes directly and
    // nobody removes a source that is already gone.
    channel->write_source_ = 0;
    return G_SOURCE_REMOVE;
}

bool FrameChannel::read_one() {
    iovec bytes{buffer_.data(), buffer_.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    msghdr message{};
    message.msg_iov = &bytes;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t size = ::recvmsg(socket_.get(), &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
    // Finding nothing to read, or being interrupted, keeps the channel open; any other error
    // closes it.
    if (size < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    base::UniqueFd file;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) continue;
        const std::size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        // Padding can leave room for a second descriptor in the control buffer, so every one
        // received is taken into ownership. The first is kept and the others are closed at the end
        // of their turn.
        for (std::size_t index = 0; index < count; ++index) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(header) + index * sizeof(int), sizeof fd);
            base::UniqueFd received{fd};
            if (index == 0 && !file.valid()) file = std::move(received);
        }
    }
    // Each record has at least its kind byte, so size zero means the other end has closed. A
    // truncated record or control message is refused rather than read in part.
    if (size == 0 || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0) return false;
    const auto on_frame = on_frame_;  // the channel may go in the call
    if (buffer_[0] == inline_record && !file.valid()) {
        on_frame(std::string_view(buffer_.data() + 1, static_cast<std::size_t>(size) - 1));
        return true;
    }
    // A file record is the kind byte alone plus a descriptor. Any other mix, such as an inline
    // record with a file attached, yields no mapping and closes the channel.
    const auto mapping = buffer_[0] == file_record && size == 1 && file.valid() ? Mapping::of(file.get()) : nullptr;
    if (!mapping) return false;
    on_frame(mapping->bytes());
    return true;
}

// One record a turn of the main loop: for the page, each answer or event is a task of its own,
// whose promise reactions run before the next one's, as with the engine's own messages.
gboolean FrameChannel::on_readable(gint, GIOCondition, gpointer data) {
    auto* channel = static_cast<FrameChannel*>(data);
    // This copy of the shared flag outlives the channel, which the frame callback may destroy; no
    // member may be touched until the flag has been checked.
    const auto alive = channel->alive_;
    const bool open = channel->read_one();
    if (!*alive) return G_SOURCE_REMOVE;
    if (open) return G_SOURCE_CONTINUE;
    // Returning G_SOURCE_REMOVE ends this source, so its id is cleared first; otherwise a
    // destructor run from the closing callback would remove it too.
    channel->read_source_ = 0;
    channel->close_now();
    return G_SOURCE_REMOVE;
}

void FrameChannel::close_now() {
    if (write_source_ != 0) g_source_remove(write_source_);
    write_source_ = 0;
    broken_ = true;
    queue_.clear();
    // All state is settled before the callback runs, and nothing may use the channel after it.
    const auto on_closed = on_closed_;  // the channel may go in the call
    on_closed();
}

}  // namespace shell::bridge_frame
