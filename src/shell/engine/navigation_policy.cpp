#include "shell/engine/navigation_policy.hpp"

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <webkit2/webkit2.h>

#include "base/glib_ptr.hpp"
#include "base/logging.hpp"
#include "shell/engine/app_core.hpp"
#include "shell/engine/asset_origin.hpp"

namespace shell::detail {

namespace {

// The engine does not say which frame a navigation action is for, but its content rules know
// the top frame from embedded ones and act before a request is made.
std::string top_frame_rule_source() {
    const nlohmann::json top_frame_documents = {{"resource-type", {"document"}}, {"load-context", {"top-frame"}}};
    auto any = top_frame_documents;
    any["url-filter"] = ".*";
    auto assets = top_frame_documents;
    assets["url-filter"] = "^" + std::string(asset_scheme) + ":";
    assets["url-filter-is-case-sensitive"] = true;
    const nlohmann::json rules = {
        {{"trigger", any}, {"action", {{"type", "block"}}}},
        {{"trigger", assets}, {"action", {{"type", "ignore-previous-rules"}}}},
    };
    return rules.dump();
}

NavigationRequest navigation_request(const char* uri, bool new_window) {
    NavigationRequest request{uri != nullptr ? uri : "", "", "", new_window};
    GUri* parsed = uri != nullptr ? g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr) : nullptr;
    if (parsed != nullptr) {
        base::GCharPtr scheme{g_ascii_strdown(g_uri_get_scheme(parsed), -1)};
        request.scheme = scheme.get();
        if (const char* host = g_uri_get_host(parsed)) {
            base::GCharPtr lower{g_ascii_strdown(host, -1)};
            request.host = lower.get();
        }
        g_uri_unref(parsed);
    }
    return request;
}

bool navigation_allowed(AppCore& core, const NavigationRequest& request) {
    for (const auto& plugin : core.plugins) {
        if (plugin.navigation && !plugin.navigation(request)) return false;
    }
    return true;
}

WebKitURIRequest* action_request(WebKitPolicyDecision* decision) {
    return webkit_navigation_action_get_request(
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision)));
}

// An about: document is made without a request, so the rule never sees one, and the engine asks
// the same about the top frame's and an embedded frame's. Refusing an embedded frame's leaves it
// the empty document every new frame starts with. about:srcdoc is only ever an embedded frame's.
bool is_requestless_document(const char* uri) {
    return uri != nullptr && g_str_has_prefix(uri, "about:") && std::string_view(uri) != "about:srcdoc";
}

// A new window's request, an about: document, or the top frame's document once its response
// arrives: the latter only for what the rule lets through to a response at all, such as blob:
// documents.
WebKitURIRequest* top_level_request(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return action_request(decision);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        WebKitURIRequest* request = action_request(decision);
        return is_requestless_document(webkit_uri_request_get_uri(request)) ? request : nullptr;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        if (webkit_response_policy_decision_is_main_frame_main_resource(response)) {
            return webkit_response_policy_decision_get_request(response);
        }
    }
    return nullptr;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
    WebKitURIRequest* request = top_level_request(decision, type);
    if (request == nullptr) return FALSE;
    auto core = static_cast<WindowSignals*>(data)->core.lock();
    if (!core) return FALSE;
    const bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    if (navigation_allowed(*core, navigation_request(webkit_uri_request_get_uri(request), new_window))) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// Emitted for the top frame only. A load the hooks refuse, blocked by the rule or failing on its
// own, shows no error page: the view keeps the page it shows.
gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
    // Stopped by a refusal already made (and logged) at its response, or cancelled: nothing is shown.
    if (g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
        return FALSE;
    }
    auto core = static_cast<WindowSignals*>(data)->core.lock();
    if (!core) return FALSE;
    return navigation_allowed(*core, navigation_request(uri, false)) ? FALSE : TRUE;
}

}  // namespace

namespace {

// One start-up's way to the rule: the store's copy from an earlier run, else a new compilation.
struct RuleLookup {
    TopFrameRule* rule;
    std::string name;  // changes with the rule's text
    std::string source;
};

void on_rule_compiled(GObject* store, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<RuleLookup> lookup{static_cast<RuleLookup*>(data)};
    GError* error = nullptr;
    WebKitUserContentFilter* compiled =
        webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(store), result, &error);
    const base::GErrorPtr failure{error};
    if (compiled == nullptr) {
        base::logging::error("shell", std::string("the top frame's content rule did not compile: ") + failure->message);
    }
    lookup->rule->compiled(compiled);
}

void on_rule_loaded(GObject* store, GAsyncResult* result, gpointer data) {
    auto* lookup = static_cast<RuleLookup*>(data);
    auto* rule_store = WEBKIT_USER_CONTENT_FILTER_STORE(store);
    if (WebKitUserContentFilter* stored = webkit_user_content_filter_store_load_finish(rule_store, result, nullptr)) {
        lookup->rule->compiled(stored);
        delete lookup;
        return;
    }
    base::GBoxedPtr<GBytes, g_bytes_unref> bytes{g_bytes_new(lookup->source.data(), lookup->source.size())};
    webkit_user_content_filter_store_save(rule_store, lookup->name.c_str(), bytes.get(), nullptr, on_rule_compiled,
                                          lookup);
}

}  // namespace

TopFrameRule::TopFrameRule(const std::filesystem::path& store_dir) {
    auto source = top_frame_rule_source();
    base::GCharPtr digest{g_compute_checksum_for_string(G_CHECKSUM_SHA256, source.c_str(), -1)};
    auto* lookup = new RuleLookup{this, "top-frame-" + std::string(digest.get(), 16), std::move(source)};
    // The task keeps the store until it ends.
    base::GObjectPtr<WebKitUserContentFilterStore> store{webkit_user_content_filter_store_new(store_dir.c_str())};
    webkit_user_content_filter_store_load(store.get(), lookup->name.c_str(), nullptr, on_rule_loaded, lookup);
}

void TopFrameRule::apply(WebKitWebView* view, std::function<void()> load) {
    when_settled([this, view, load = std::move(load)] {
        if (rule_ != nullptr) {
            webkit_user_content_manager_add_filter(webkit_web_view_get_user_content_manager(view), rule_);
        }
        load();
    });
}

void TopFrameRule::when_settled(std::function<void()> next) {
    if (settled_) {
        next();
    } else {
        waiting_.push_back(std::move(next));
    }
}

void TopFrameRule::compiled(WebKitUserContentFilter* rule) {
    settled_ = true;
    rule_ = rule;
    for (const auto& next : waiting_) next();
    waiting_.clear();
}

void attach_navigation_policy(WebKitWebView* view, WindowSignals* signals) {
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), signals);
    g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), signals);
}

}  // namespace shell::detail
