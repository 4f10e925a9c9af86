// The navigation guard: only the asset scheme is shown; every refusal leaves a warning.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/logging.hpp"
#include "lib/navigation_guard.hpp"
#include "test_kit.hpp"

namespace {

TEST(NavigationGuard, AllowsOnlyTheAssetScheme) {
    const test_kit::TemporaryDirectory directory;
    const auto log_file = directory.path() / "Oxel.log";
    // Logging has to be started before the first request is judged, because the refusals are
    // checked through this file.
    base::logging::init(log_file);

    struct Case {
        shell::NavigationRequest request;
        bool allowed;
    };
    // A request lists its address, scheme and host, and in two cases a fourth member set to true.
    // One of those is allowed and the other refused, so that member does not decide the answer.
    const std::vector<Case> cases = {
        {{"oxapp://localhost/index.html", "oxapp", "localhost"}, true},
        {{"oxapp://localhost/projects/42/board?view=list#card-7", "oxapp", "localhost"}, true},
        {{"oxapp://localhost/index.html", "oxapp", "localhost", true}, true},
        {{"https://example.com/", "https", "example.com"}, false},
        {{"https://checkout.example.com/pay?session=1", "https", "checkout.example.com", true}, false},
        {{"https://localhost/index.html", "https", "localhost"}, false},
        // The shell serves no http host alias, so no http address is the application.
        {{"http://localhost/index.html", "http", "localhost"}, false},
        {{"http://localhost:1430/index.html", "http", "localhost"}, false},
        {{"http://127.0.0.1:49200/ping", "http", "127.0.0.1"}, false},
        {{"about:blank", "about", ""}, false},
        {{"data:text/html,<h1>hi</h1>", "data", ""}, false},
        {{"oxapps://localhost/index.html", "oxapps", "localhost"}, false},
        {{"file:///etc/passwd", "file", ""}, false},
        {{"javascript:alert(1)", "javascript", ""}, false},
    };
    std::string expected_log;
    for (const auto& [request, allowed] : cases) {
        EXPECT_EQ(app_lib::guard_navigation(request), allowed) << request.url;
        // Allowed requests add nothing here, so a warning logged for one of them would fail the
        // comparison below, as would a missing or reordered one.
        if (!allowed) expected_log += "[app_lib][WARN] [nav-guard] navegação bloqueada: " + request.url + "\n";
    }
    // The log is shut down before it is read back, so the comparison sees the finished file.
    base::logging::shutdown();

    // Each line starts with its "[date][time]"; the rest is target, level and message.
    std::istringstream lines(test_kit::read_text(log_file));
    std::string logged;
    // "[YYYY-MM-DD]" takes 12 characters and "[HH:MM:SS]" 10, which makes 22. A line shorter than
    // that would make substr throw.
    for (std::string line; std::getline(lines, line);) logged += line.substr(22) + "\n";
    EXPECT_EQ(logged, expected_log);
}

TEST(NavigationGuard, PluginHasOnlyTheNavigationHook) {
    const auto plugin = app_lib::nav_guard_plugin();
    EXPECT_EQ(plugin.name, "nav-guard");
    // The hook must be set, while an empty setup and command list show that the page gets nothing
    // to call.
    EXPECT_TRUE(plugin.navigation);
    EXPECT_FALSE(plugin.setup);
    EXPECT_TRUE(plugin.commands.empty());
}

}  // namespace
