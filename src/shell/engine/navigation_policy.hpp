#pragma once
// What a window's web view may show. The top frame only ever loads documents of the asset origin:
// an engine rule blocks every other top-frame document before its request is made, and the
// plug-ins' navigation hooks are asked about each refused or failed top-frame load, about every
// about: document (made without a request) and about every new window. Embedded frames of other
// origins are the page's own concern.

#include <filesystem>
#include <functional>
#include <vector>

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitUserContentFilter WebKitUserContentFilter;

namespace shell::detail {

struct WindowSignals;

// The engine rule that holds the top frame to the asset origin, compiled once at start-up into a
// store directory, or loaded from there when an earlier run compiled it. Lives as long as the
// process: the store's answer comes back to it.
class TopFrameRule {
public:
    explicit TopFrameRule(const std::filesystem::path& store_dir);
    TopFrameRule(const TopFrameRule&) = delete;
    TopFrameRule& operator=(const TopFrameRule&) = delete;

    // Puts the rule into the view's content manager, then runs `load`. Like everything given to
    // `when_settled`, at once when the compilation has ended, or once it ends, in the order given.
    // A rule that did not compile (logged) leaves the check of the top frame's response.
    void apply(WebKitWebView* view, std::function<void()> load);
    void when_settled(std::function<void()> next);

    // The store's answer: the rule (owned from here on), or null when there is none.
    void compiled(WebKitUserContentFilter* rule);

private:
    bool settled_ = false;
    WebKitUserContentFilter* rule_ = nullptr;  // null until compiled, or when it did not compile
    std::vector<std::function<void()>> waiting_;
};

// Connects the navigation signals of a window's web view.
void attach_navigation_policy(WebKitWebView* view, WindowSignals* signals);

}  // namespace shell::detail
