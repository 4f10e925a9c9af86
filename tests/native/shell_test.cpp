// The shell's pieces that need no display: argument reading, the command table and the runtime.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <latch>

#include "shell/engine/command_args.hpp"
#include "shell/engine/command_table.hpp"
#include "shell/engine/media_permission.hpp"
#include "shell/engine/page_event_gate.hpp"
#include "shell/engine/runtime.hpp"
#include "shell/engine/web_process_extension.hpp"
#include "test_kit.hpp"

namespace {

using nlohmann::json;
using shell::PageEventGate;
using shell::ArgumentError;
using shell::CommandArgs;

// Steps: s(tarted), c(ommitted), f(inished), r(eady).
TEST(PageEventGate, OpensForTheShownDocumentWhateverOrderTheReadyComesIn) {
    // In "rscrsrc" the first r opens the gate, s closes it, c and r bring up the second document,
    // s closes it again, the early r is remembered and the last c opens it. In "rscrscf" the
    // second load commits without a ready of its own; the earlier one belonged to the document
    // before and does not count.
    const struct {
        const char* steps;
        bool open;
    } cases[] = {
        {"", false},
        {"r", true},
        {"rscfr", true},   // the new document's bridge comes up after its commit
        {"rsrcf", true},   // its ready overtakes the commit
        {"rsc", false},    // committed, its bridge not up yet
        {"rscf", false},   // loaded, its bridge not up yet
        {"rs", false},     // events wait while a load is on its way
        {"rsr", false},    // and still wait for its commit
        {"rsf", true},     // a load refused before it commits leaves the page shown
        {"rscrscf", false},
        {"rscrsrc", true},
    };
    for (const auto& [steps, open] : cases) {
        // A new gate for each case, since what it remembers of earlier steps would otherwise carry
        // over.
        PageEventGate gate;
        for (const char* step = steps; *step != '\0'; ++step) {
            switch (*step) {
                case 's': gate.load_started(); break;
                case 'c': gate.load_committed(); break;
                case 'f': gate.load_finished(); break;
                // Whatever is not s, c or f counts as ready, so a mistyped letter in a case would
                // pass for r.
                default: gate.bridge_ready(); break;
            }
        }
        EXPECT_EQ(gate.open(), open) << steps;
    }
}

TEST(CommandArgs, ReadsEachTypeAndRefusesOthers) {
    const json args = {{"text", "a"},     {"int", 3},          {"real", 2.5},   {"flag", false},
                       {"list", {"x", "y"}}, {"mixed", {"x", 1}}, {"none", nullptr}};
    const CommandArgs read{"cmd", args};
    EXPECT_EQ(read.string("text"), "a");
    // A whole number is accepted where a number is wanted and comes back as a double.
    EXPECT_EQ(read.number("int"), 3.0);
    EXPECT_EQ(read.number("real"), 2.5);
    EXPECT_FALSE(read.boolean("flag"));
    EXPECT_EQ(read.strings("list"), (std::vector<std::string>{"x", "y"}));
    // For an optional argument null and a missing key are the same.
    EXPECT_EQ(read.optional_string("none"), std::nullopt);
    EXPECT_EQ(read.optional_string("absent"), std::nullopt);

    EXPECT_THROW((void)read.string("int"), ArgumentError);
    EXPECT_THROW((void)read.number("text"), ArgumentError);
    EXPECT_THROW((void)read.boolean("int"), ArgumentError);  // 0 or 1 is not a boolean
    // One element that is not text makes the whole list fail; the good ones are not returned by
    // themselves.
    EXPECT_THROW((void)read.strings("mixed"), ArgumentError);
    EXPECT_THROW((void)read.string("none"), ArgumentError);
    // Optional means that the value may be missing, not that its type may be wrong.
    EXPECT_THROW((void)read.optional_string("int"), ArgumentError);
}

TEST(CommandArgs, ArgumentsThatAreNotAnObjectMissEveryKey) {
    const json args = json::array({1, 2});
    EXPECT_THROW((void)CommandArgs("cmd", args).string("url"), ArgumentError);
    // A required key is reported as missing, while an optional one is simply absent, so arguments
    // that are no object still serve a command that needs none.
    EXPECT_EQ(CommandArgs("cmd", args).optional_string("label"), std::nullopt);
}

TEST(CommandTable, RefusesANameRegisteredTwice) {
    const auto answer_one = [](shell::CommandCall&, const CommandArgs&) -> json { return 1; };
    shell::CommandTable table;
    EXPECT_TRUE(table.add({"set_dock_badge", answer_one}).ok());
    // The prefix is put before each name, so these become "plugin:store|get" and
    // "plugin:store|set".
    EXPECT_TRUE(table.add_all("plugin:store|", {{"get", answer_one}, {"set", answer_one}}).ok());

    // Registered with a different thread on purpose: the last check can then tell that the refused
    // entry did not replace the first.
    const auto again = table.add({"set_dock_badge", answer_one, shell::Runs::on_worker});
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(again.message(), "the command set_dock_badge is registered twice");
    // "get" clashes only once the prefix is added, so the check has to look at the full name.
    EXPECT_FALSE(table.add_all("plugin:store|", {{"get", answer_one}}).ok());
    EXPECT_EQ(table.find("set_dock_badge")->runs, shell::Runs::on_main_thread);
}

// Whatever a command throws, on the main thread or on a worker, is its call's rejection; the
// workers go on answering.
TEST(CommandTable, EveryFailureOfARunnerIsTheCallsRejection) {
    struct Case {
        const char* name;
        std::function<json()> run;
        std::string error;  // how the rejection's text begins
    };
    // 42 is no std::exception and carries no text, so the error falls back on the command's name.
    // The last runner returns normally: its invalid UTF-8 is found only when the answer is turned
    // into text, so that step has to be guarded as well.
    const Case cases[] = {
        {"argument", [] { return CommandArgs{"argument", json::object()}.string("key"), json(); },
         "invalid argument `key` for command `argument`: command argument missing required key key"},
        {"failure", []() -> json { throw shell::CommandFailure("the disk is full"); }, "the disk is full"},
        {"logic", []() -> json { throw std::out_of_range("index 3"); }, "index 3"},
        {"other", []() -> json { throw 42; }, "command other failed"},
        {"answer", [] { return json("\xff not UTF-8"); }, "[json.exception.type_error.316]"},
    };
    for (const auto runs : {shell::Runs::on_main_thread, shell::Runs::on_worker}) {
        shell::CommandTable table;
        for (const auto& entry : cases) {
            ASSERT_TRUE(table.add({entry.name, [run = entry.run](auto&, auto&) { return run(); }, runs}).ok());
        }
        // Registered with the same thread setting as the failing commands and called after them,
        // to show that the five failures did not stop whatever runs it.
        ASSERT_TRUE(table.add({"fine", [](auto&, auto&) -> json { return "still here"; }, runs}).ok());
        for (const auto& entry : cases) {
            const auto answer = test_kit::wait(test_kit::call_later(table, entry.name, json::object()));
            EXPECT_FALSE(answer.value) << entry.name;
            // Compares only the beginning, since the JSON library's message goes on with details
            // of its own.
            EXPECT_TRUE(answer.error.starts_with(entry.error)) << entry.name << ": " << answer.error;
        }
        EXPECT_EQ(test_kit::wait(test_kit::call_later(table, "fine", json::object())), test_kit::resolved("still here"));
    }
}

TEST(OneShot, CarriesOneValueAcrossThreads) {
    auto [sender, receiver] = shell::OneShot<int>::channel();
    // The sender is moved into the thread, which then owns the sending end. The lambda is mutable
    // because send is called on the captured sender.
    std::thread producer([sender = std::move(sender)]() mutable { sender.send(7); });
    EXPECT_EQ(receiver.wait(), 7);
    producer.join();
}

TEST(OneShot, SenderGoneWithoutValueWakesTheReceiver) {
    auto [sender, receiver] = shell::OneShot<std::string>::channel();
    // Moving the sender into a local ends its life with the body of the lambda, on the other
    // thread, without a value sent. The receiver has to wake with nothing instead of waiting on.
    std::thread dropper([sender = std::move(sender)]() mutable { auto gone = std::move(sender); });
    EXPECT_EQ(receiver.wait(), std::nullopt);
    dropper.join();
}

TEST(WorkerPool, RunsTasksSideBySide) {
    shell::WorkerPool pool{2};
    // Counts the two tasks; the test's own thread waits on it without counting, so a pool that ran
    // its tasks one after the other would hang here.
    std::latch both_running{2};
    std::atomic<int> done{0};
    for (int i = 0; i < 2; ++i) {
        pool.spawn([&] {
            both_running.arrive_and_wait();  // deadlocks unless two workers run at once
            ++done;
        });
    }
    // The tasks use the latch and the counter by reference, and both are destroyed before the
    // pool. Waiting until the counter reaches 2 makes sure that neither task still needs them when
    // the test ends.
    both_running.wait();
    while (done < 2) std::this_thread::yield();
    EXPECT_EQ(done, 2);
}

TEST(WorkerPool, MayBeEndedByOneOfItsOwnTasks) {
    auto pool = std::make_shared<shell::WorkerPool>(2);
    auto [sender, receiver] = shell::OneShot<bool>::channel();
    auto done = std::make_shared<shell::OneShot<bool>::Sender>(std::move(sender));
    // pool-> is evaluated before the argument moves the pointer away, as C++17 orders it, so spawn
    // is still called on a live pool. From then on the task holds the only reference.
    pool->spawn([pool_slot = std::move(pool), done]() mutable {
        // The pool's destructor runs here, inside one of its own workers. If it joined every
        // worker without exception, this one would wait for itself.
        pool_slot.reset();  // the last reference goes here, on a worker
        done->send(true);
    });
    // The value is sent after the reset, so it arrives only if ending the pool returned.
    EXPECT_EQ(receiver.wait(), true);
}

TEST(MediaPermission, OnlyTheOwnPageGetsTheMicrophone) {
    struct Case {
        const char* uri;
        bool audio;
        bool video;
        bool granted;
    };
    // The host has to match as a whole: "localhostile" begins with "localhost" and is refused. A
    // request for both devices is refused altogether, not cut down to the microphone.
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

TEST(WebProcessExtension, WrittenOnceIntoItsBuildsDirectoryWhichReplacesOtherBuilds) {
    namespace fs = std::filesystem;
    const test_kit::TemporaryDirectory cache;
    const auto directory = shell::web_process_extension_dir(cache.path());
    EXPECT_EQ(directory.parent_path(), cache.path() / "web-process");
    // The path is stable: asking again for the same cache gives the same directory, so a later
    // start can find what an earlier one wrote.
    EXPECT_EQ(shell::web_process_extension_dir(cache.path()), directory);
    // A sibling directory under another name plays the part of a different build; installing has
    // to remove it.
    const auto older_build = directory.parent_path() / "0123456789abcdef";
    fs::create_directories(older_build);

    ASSERT_TRUE(shell::install_web_process_extension(directory).ok());
    const auto module = directory / "liboxel-web-process.so";
    std::ifstream in{module, std::ios::binary};
    std::string head(4, '\0');
    in.read(head.data(), 4);
    // The literal is split because a hexadecimal escape takes in as many hex digits as follow, and
    // the E of "ELF" is one of them.
    EXPECT_EQ(head, "\x7f" "ELF");
    EXPECT_FALSE(fs::exists(older_build));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1) << "no partial file left";

    const auto written = fs::last_write_time(module);
    // The second installation has to find the module and leave it alone; the unchanged
    // modification time shows that it was not written again.
    ASSERT_TRUE(shell::install_web_process_extension(directory).ok());
    EXPECT_EQ(fs::last_write_time(module), written) << "kept when already there";
}

}  // namespace
