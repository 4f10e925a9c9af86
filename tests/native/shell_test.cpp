// The shell's pieces that need no display: argument reading and the runtime.

#include <gtest/gtest.h>

#include <atomic>
#include <latch>

#include "shell/engine/command_args.hpp"
#include "shell/engine/media_permission.hpp"
#include "shell/engine/runtime.hpp"

namespace {

using nlohmann::json;
using shell::ArgumentError;
using shell::CommandArgs;

TEST(CommandArgs, ReadsEachTypeAndRefusesOthers) {
    const json args = {{"text", "a"},     {"int", 3},          {"real", 2.5},   {"flag", false},
                       {"list", {"x", "y"}}, {"mixed", {"x", 1}}, {"none", nullptr}};
    const CommandArgs read{"cmd", args};
    EXPECT_EQ(read.string("text"), "a");
    EXPECT_EQ(read.number("int"), 3.0);
    EXPECT_EQ(read.number("real"), 2.5);
    EXPECT_FALSE(read.boolean("flag"));
    EXPECT_EQ(read.strings("list"), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(read.optional_string("none"), std::nullopt);
    EXPECT_EQ(read.optional_string("absent"), std::nullopt);

    EXPECT_THROW((void)read.string("int"), ArgumentError);
    EXPECT_THROW((void)read.number("text"), ArgumentError);
    EXPECT_THROW((void)read.boolean("int"), ArgumentError);  // 0 or 1 is not a boolean
    EXPECT_THROW((void)read.strings("mixed"), ArgumentError);
    EXPECT_THROW((void)read.string("none"), ArgumentError);
    EXPECT_THROW((void)read.optional_string("int"), ArgumentError);
}

TEST(CommandArgs, ArgumentsThatAreNotAnObjectMissEveryKey) {
    const json args = json::array({1, 2});
    EXPECT_THROW((void)CommandArgs("cmd", args).string("url"), ArgumentError);
    EXPECT_EQ(CommandArgs("cmd", args).optional_string("label"), std::nullopt);
}

TEST(OneShot, CarriesOneValueAcrossThreads) {
    auto [sender, receiver] = shell::OneShot<int>::channel();
    std::thread producer([sender = std::move(sender)]() mutable { sender.send(7); });
    EXPECT_EQ(receiver.wait(), 7);
    producer.join();
}

TEST(OneShot, SenderGoneWithoutValueWakesTheReceiver) {
    auto [sender, receiver] = shell::OneShot<std::string>::channel();
    std::thread dropper([sender = std::move(sender)]() mutable { auto gone = std::move(sender); });
    EXPECT_EQ(receiver.wait(), std::nullopt);
    dropper.join();
}

TEST(WorkerPool, RunsTasksSideBySide) {
    shell::WorkerPool pool{2};
    std::latch both_running{2};
    std::atomic<int> done{0};
    for (int i = 0; i < 2; ++i) {
        pool.spawn([&] {
            both_running.arrive_and_wait();  // deadlocks unless two workers run at once
            ++done;
        });
    }
    both_running.wait();
    while (done < 2) std::this_thread::yield();
    EXPECT_EQ(done, 2);
}

TEST(WorkerPool, MayBeEndedByOneOfItsOwnTasks) {
    auto pool = std::make_shared<shell::WorkerPool>(2);
    auto [sender, receiver] = shell::OneShot<bool>::channel();
    auto done = std::make_shared<shell::OneShot<bool>::Sender>(std::move(sender));
    pool->spawn([pool_slot = std::move(pool), done]() mutable {
        pool_slot.reset();  // the last reference goes here, on a worker
        done->send(true);
    });
    EXPECT_EQ(receiver.wait(), true);
}

TEST(MediaPermission, OnlyTheOwnPageGetsTheMicrophone) {
    struct Case {
        const char* uri;
        bool audio;
        bool video;
        bool granted;
    };
    const Case cases[] = {
        {"oxapp://localhost/c/123/chat/9/messages", true, false, true},
        {"oxapp://localhost/index.html", true, true, false},  // the camera is never asked for
        {"oxapp://localhost/index.html", false, true, false},
        {"oxapp://localhostile/index.html", true, false, false},
        {"https://example.org/", true, false, false},
        {"", true, false, false},
    };
    for (const auto& [uri, audio, video, granted] : cases) {
        EXPECT_EQ(shell::grants_media_request(uri, audio, video), granted) << uri;
    }
}

}  // namespace
