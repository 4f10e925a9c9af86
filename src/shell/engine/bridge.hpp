#pragma once
// The request-and-answer bridge of one web view: an injected script defines the page's
// bridge globals, the web-process extension carries its calls on a socket of the page's own
// (bridge_frame.hpp), and events are evaluated in the page once its bridge is up.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/status.hpp"
#include "base/unique_fd.hpp"
#include "shell/engine/command.hpp"
#include "shell/engine/page_event_gate.hpp"

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitUserContentManager WebKitUserContentManager;

namespace shell {

namespace bridge_frame {
class FrameChannel;
}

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
    bool admits(std::string_view token) const;

    // The top frame's load events; a load that fails before it commits leaves the shown page.
    void load_changed(int load_event);

private:
    friend struct BridgeCallbacks;
    void open_channel(base::UniqueFd socket);
    // The shown document's bridge is up; its page's socket takes the events.
    void page_ready(std::weak_ptr<bridge_frame::FrameChannel> channel);
    void on_call(std::string_view frame, const std::weak_ptr<bridge_frame::FrameChannel>& channel);
    void deliver(const std::string& script);
    void deliver_queued();

    PageCallRoute route_;
    std::string window_label_;
    WebKitWebView* web_view_ = nullptr;
    std::string token_;
    PageEventGate events_;
    std::deque<std::string> queued_;
    std::vector<std::shared_ptr<bridge_frame::FrameChannel>> channels_;  // one a page
    std::weak_ptr<bridge_frame::FrameChannel> shown_page_;
    unsigned long message_handler_ = 0;
    unsigned long load_handler_ = 0;
};

// The page's bridge script with the token in it.
std::string bridge_script(const std::string& token);

}  // namespace shell
