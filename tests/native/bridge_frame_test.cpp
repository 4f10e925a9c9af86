// The bridge's frames and the socket that carries them between the web process and the shell.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glib.h>

#include "shell/engine/bridge_frame.hpp"

namespace {

namespace frame = shell::bridge_frame;
using frame::Kind;

// Flattens a writer into one string, the same bytes that the receiving callback is expected to
// get.
std::string joined(const frame::Writer& writer) {
    std::string bytes;
    writer.append_to(bytes);
    return bytes;
}

// Runs the default main loop until `done` holds; false after five seconds.
bool run_until(const std::function<bool()>& done) {
    bool timed_out = false;
    // The timer also wakes the blocking iteration below, so the loop ends even when nothing else
    // happens.
    const guint timer = g_timeout_add(5000, [](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
    }, &timed_out);
    while (!done() && !timed_out) g_main_context_iteration(nullptr, TRUE);
    // After a timeout the source has already removed itself by returning G_SOURCE_REMOVE, and GLib
    // complains when an id that is gone is removed again.
    if (!timed_out) g_source_remove(timer);
    return !timed_out;
}

TEST(BridgeFrame, CallsAndAnswersComeBackAsTheyWent) {
    const std::string large(100'000, 'x');  // referenced by the writer, not copied
    // The length is given because the text holds a NUL, where a plain literal would end: a, NUL
    // and the quote take one byte each, é two and the emoji four, 9 in all.
    const std::string with_nul{"a\0\"é😀", 9};
    // With is_object true the arguments are named members and the last field stays empty;
    // value_call below is the opposite, one bare value and no members.
    frame::Call call{7, "token", "plugin:path|normalize", true,
                     {{"path", {Kind::string, large}}, {"odd", {Kind::string, with_nul}}, {"n", {Kind::json, "[1,{}]"}},
                      {"", {Kind::string, ""}}},
                     {}};
    const auto bytes = joined(frame::encode_call(call));
    const auto back = frame::decode_call(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, 7u);
    EXPECT_EQ(back->token, "token");
    EXPECT_EQ(back->command, "plugin:path|normalize");
    ASSERT_TRUE(back->is_object);
    ASSERT_EQ(back->members.size(), 4u);
    EXPECT_EQ(back->members[0].value.bytes, large);
    EXPECT_EQ(back->members[1].value.bytes, with_nul);
    EXPECT_EQ(back->members[2].name, "n");
    EXPECT_EQ(back->members[2].value.kind, Kind::json);
    EXPECT_EQ(back->members[3].name, "");

    const frame::Call value_call{8, "t", "c", false, {}, {Kind::json, "null"}};
    const auto value_back = frame::decode_call(joined(frame::encode_call(value_call)));
    ASSERT_TRUE(value_back);
    EXPECT_FALSE(value_back->is_object);
    EXPECT_EQ(value_back->value.bytes, "null");

    for (const auto kind : {Kind::string, Kind::json, Kind::error}) {
        const auto answer = frame::decode_answer(joined(frame::encode_answer({9, {kind, large}})));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->id, 9u);
        EXPECT_EQ(answer->value.kind, kind);
        EXPECT_EQ(answer->value.bytes, large);
    }
}

TEST(BridgeFrame, RefusesBytesThatAreNoWholeFrame) {
    const frame::Call call{1, "token", "cmd", true, {{"a", {Kind::string, "text"}}, {"b", {Kind::json, "2"}}}, {}};
    const auto bytes = joined(frame::encode_call(call));
    // Each proper prefix must be refused, the empty one included, so a cut within a size, a name
    // or a value is covered alike.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(frame::decode_call(bytes.substr(0, size))) << "cut at " << size;
    }
    EXPECT_FALSE(frame::decode_call(bytes + "x")) << "trailing bytes";
    EXPECT_FALSE(frame::decode_call(std::string(bytes.size(), '\xff'))) << "sizes past the end";

    const auto answer = joined(frame::encode_answer({1, {Kind::string, "text"}}));
    for (std::size_t size = 0; size < answer.size(); ++size) EXPECT_FALSE(frame::decode_answer(answer.substr(0, size)));

    // Kinds: an answer may be an error, an argument not; unknown kinds are refused.
    auto error_member = joined(frame::encode_call({1, "t", "c", false, {}, {Kind::error, "x"}}));
    EXPECT_FALSE(frame::decode_call(error_member));
    auto unknown = joined(frame::encode_answer({1, {Kind::json, "x"}}));
    // An answer starts with its 64-bit id, so index 8 is the kind byte.
    unknown[sizeof(std::uint64_t)] = 'q';
    EXPECT_FALSE(frame::decode_answer(unknown));
}

// Both ends of a socket pair, each collecting the frames it gets.
struct ChannelPair {
    // The callbacks capture this, so a pair must stay where it was constructed. A frame arrives as
    // a view and is copied into a string that the test can read later.
    ChannelPair() {
        auto ends = frame::socket_pair();
        EXPECT_TRUE(ends);
        a = std::make_unique<frame::FrameChannel>(
            std::move(ends->first), [this](std::string_view bytes) { got_a.emplace_back(bytes); }, [this] { ++closed_a; });
        b = std::make_unique<frame::FrameChannel>(
            std::move(ends->second), [this](std::string_view bytes) { got_b.emplace_back(bytes); },
            [this] { ++closed_b; });
    }
    std::unique_ptr<frame::FrameChannel> a, b;
    std::vector<std::string> got_a, got_b;
    int closed_a = 0, closed_b = 0;
};

// A writer may refer to its text instead of copying it. Passing a temporary string, as the test
// with 500 frames does, works because the temporary lives until the whole expression around send
// is done.
frame::Writer answer_of(const std::string& bytes) {
    frame::Writer writer;
    writer.text(bytes);
    return writer;
}

TEST(FrameChannel, FramesOfAnySizeArriveWholeAndInOrder) {
    ChannelPair pair;
    // Inline, just past the inline limit (a memory file), 1 MiB, and empty.
    const std::vector<std::string> sent = {"small", std::string(frame::inline_limit + 1, 'b'),
                                           std::string(1 << 20, 'c'), ""};
    std::vector<std::string> expected;
    for (const auto& bytes : sent) {
        // One writer serves three uses: its bytes are the expected frame, and it is sent in both
        // directions, so sending must not consume it.
        const auto writer = answer_of(bytes);
        expected.push_back(joined(writer));
        ASSERT_TRUE(pair.a->send(writer));
        ASSERT_TRUE(pair.b->send(writer));
    }
    ASSERT_TRUE(run_until([&] { return pair.got_a.size() == sent.size() && pair.got_b.size() == sent.size(); }));
    EXPECT_EQ(pair.got_b, expected);
    EXPECT_EQ(pair.got_a, expected);
}

TEST(FrameChannel, SendsThatOutrunTheReaderWaitInOrder) {
    ChannelPair pair;
    // Far more than the socket holds: the rest waits until the other end reads.
    constexpr int count = 500;
    // The main loop does not run while these are queued. The text alone is 500 times 2000 dots
    // plus 1390 digits, 1,001,390 bytes, and the leading number shows a frame that is out of
    // place.
    for (int index = 0; index < count; ++index) {
        ASSERT_TRUE(pair.a->send(answer_of(std::to_string(index) + std::string(2000, '.'))));
    }
    ASSERT_TRUE(run_until([&] { return pair.got_b.size() == count; }));
    for (int index = 0; index < count; ++index) {
        EXPECT_EQ(pair.got_b[index], joined(answer_of(std::to_string(index) + std::string(2000, '.'))));
    }
}

TEST(FrameChannel, ClosesOnceWhenTheOtherEndGoesAndMayBeDestroyedThen) {
    auto ends = frame::socket_pair();
    ASSERT_TRUE(ends);
    int closed = 0;
    std::unique_ptr<frame::FrameChannel> channel;
    // The callback destroys the very channel that is calling it, which must be allowed. It does so
    // through the variable above, which is set by the time the main loop runs.
    channel = std::make_unique<frame::FrameChannel>(std::move(ends->first), [](std::string_view) {}, [&] {
        ++closed;
        channel.reset();
    });
    ends->second.reset();
    ASSERT_TRUE(run_until([&] { return closed > 0; }));
    // One more pass, without blocking, gives a second close report the chance to show up.
    g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(channel);
}

// A record written by hand on a raw socket: a marker byte and, maybe, a file.
void send_record(int socket, char marker, int file) {
    ASSERT_EQ(frame::send_record(socket, std::string_view(&marker, 1), file, 0), 1);
}

TEST(FrameChannel, ClosesOnRecordsOutsideTheFormat) {
    struct Case {
        const char* what;
        char marker;
        bool unsealed_file;
    };
    const Case cases[] = {
        {"a file that can still change", 'f', true},
        {"a file record without its file", 'f', false},
        {"an unknown record", 'x', false},
    };
    for (const auto& c : cases) {
        auto ends = frame::socket_pair();
        ASSERT_TRUE(ends);
        int frames = 0;
        int closed = 0;
        frame::FrameChannel channel{std::move(ends->first), [&](std::string_view) { ++frames; }, [&] { ++closed; }};
        base::UniqueFd file;
        if (c.unsealed_file) {
            // Without MFD_ALLOW_SEALING no seals can be added later, so this file stays open to
            // changes even after it has been sent.
            file.reset(memfd_create("unsealed", MFD_CLOEXEC));
            ASSERT_EQ(write(file.get(), "frame", 5), 5);
        }
        send_record(ends->second.get(), c.marker, file.get());
        // Each of these records must close the channel without delivering a frame, and a closed
        // channel refuses to send.
        ASSERT_TRUE(run_until([&] { return closed > 0; })) << c.what;
        EXPECT_EQ(frames, 0) << c.what;
        EXPECT_FALSE(channel.send(answer_of("after"))) << c.what;
    }
}

}  // namespace
