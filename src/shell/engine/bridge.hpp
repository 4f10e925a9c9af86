#pragma once
// The request-and-answer bridge of one web view: an injected script defines the page's
// bridge globals, a script message handler with reply carries calls to the shell,
// and events are evaluated in the page once its bridge is up.

#include <deque>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/status.hpp"
#include "shell/engine/command.hpp"

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitUserContentManager WebKitUserContentManager;

namespace shell {

// A page's call as the bridge carries it; the shell routes it to the command table.
struct PageCall {
    std::string name;
    nlohmann::json args;
    std::string window_label;
    std::string page_url;
    Responder responder;
};
using PageCallRoute = std::function<void(PageCall)>;

struct BridgeCallbacks;

class Bridge {
public:
    // The content manager must be the one the web view is created with. `route` gets every call
    // the bridge admits.
    Bridge(PageCallRoute route, std::string window_label, WebKitUserContentManager* content);
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    void attach(WebKitWebView* web_view);

    // Main thread only.
    base::Status emit(const std::string& event, const nlohmann::json& payload);

    // Whether a call with this token, from the view's current page, may be answered.
    bool admits(const std::string& token) const;

    // The top frame's load events; a load that fails before it commits leaves the shown page.
    void load_changed(int load_event);
    void page_ready();

private:
    friend struct BridgeCallbacks;
    void deliver(const std::string& script);
    void deliver_queued();

    PageCallRoute route_;
    std::string window_label_;
    WebKitUserContentManager* content_;
    WebKitWebView* web_view_ = nullptr;
    std::string token_;
    bool page_ready_ = false;   // the shown document's bridge is up
    bool provisional_ = false;  // a load has started and not yet committed or ended
    std::deque<std::string> queued_;
    unsigned long message_handler_ = 0;
    unsigned long load_handler_ = 0;
};

// The page's bridge script with the token in it.
std::string bridge_script(const std::string& token);

}  // namespace shell
