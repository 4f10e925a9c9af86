/*
 * Checks that the application context comes out complete, and that building it on a separate
 * startup thread either hands the result back to the caller or ends the process with status 101
 * and one fixed line on standard error. The tests that need a finished context feed in an asset
 * table without entries whose hash key is 7, then look for that key in the result.
 */
#include "context/startup_thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>

#include <stdexcept>

namespace app_context {
namespace {

AssetTable empty_asset_table() {
    return AssetTable(AssetTableData{.hash_key = 7, .displacements = {}, .entries = {}, .script_hashes = {}});
}

TEST(BuildContextTest, AssemblesEveryPart) {
    const AppContext context = build_context(empty_asset_table());
    ASSERT_NE(context.assets, nullptr);
    EXPECT_EQ(context.assets->hash_key(), 7u);
    EXPECT_EQ(context.config.app.windows.size(), 1u);
    EXPECT_EQ(context.default_window_icon.pixels.size(), 4096u);
    EXPECT_EQ(context.package_info.name, "Oxel");
    EXPECT_EQ(context.package_info.version.to_string(), "1.0.50");
    EXPECT_EQ(context.package_info.authors, "you");
    EXPECT_FALSE(context.package_info.description.empty());
    EXPECT_EQ(context.package_info.package_name, "app");
}

TEST(StartupThreadTest, ReturnsTheContextBuiltOnAThreadWithAn8MiBStack) {
    const pthread_t caller = pthread_self();
    std::size_t stack_size = 0;
    bool on_other_thread = false;
    const AppContext context = build_context_on_startup_thread([&] {
        on_other_thread = !pthread_equal(pthread_self(), caller);
        // Measured inside the builder, because only there does pthread_self() name the startup
        // thread; pthread_getattr_np reports the attributes of a running thread.
        pthread_attr_t attr;
        pthread_getattr_np(pthread_self(), &attr);
        pthread_attr_getstacksize(&attr, &stack_size);
        pthread_attr_destroy(&attr);
        return build_context(empty_asset_table());
    });
    EXPECT_TRUE(on_other_thread);
    EXPECT_EQ(stack_size, 8u * 1024 * 1024);
    ASSERT_NE(context.assets, nullptr);
    EXPECT_EQ(context.assets->hash_key(), 7u);
}

TEST(StartupThreadDeathTest, FailingBuilderExits101WithOneFixedLine) {
    // The threadsafe style starts the test program anew for the child instead of only forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(build_context_on_startup_thread([]() -> AppContext { throw std::invalid_argument("bad version"); }),
                ::testing::ExitedWithCode(101),
                "^error: the generated application context failed during its creation\n$");
}

TEST(StartupThreadDeathTest, ThreadThatCannotBeCreatedExits101) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The limit is lowered inside the death statement, so it binds only the child process. 1 << 20
    // bytes is 1 MiB, less than the 8 MiB stack.
    EXPECT_EXIT(
        {
            // No room left in the address space for an 8 MiB stack.
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = 1 << 20;
            setrlimit(RLIMIT_AS, &limit);
            build_context_on_startup_thread([] { return build_context(empty_asset_table()); });
        },
        ::testing::ExitedWithCode(101), "^unable to create thread with 8MiB stack\n$");
}

}  // namespace
}  // namespace app_context
