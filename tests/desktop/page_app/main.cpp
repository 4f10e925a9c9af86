// The program for the program-level page tests: the real program, serving the e2e page with
// the port of the test's own stand-in service, which the test gives in OXEL_TEST_SERVICE_PORT.
// That stand-in is also its update server, as it is for every build made for the stand-in.

#include <cstdio>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "context/config_record.hpp"
#include "lib/app_lib.hpp"
#include "page_assets.hpp"

namespace {

// The built-in updater settings with the stand-in on `port` as the update server.
nlohmann::json updater_settings(std::uint16_t port) {
    auto updater = app_context::make_plugin_settings().at("updater");
    updater["endpoints"] = nlohmann::json::array(
        {"http://127.0.0.1:" + std::to_string(port) + "/api/desktop/updates/{{target}}-{{arch}}/{{current_version}}"});
    return updater;
}

}  // namespace

int main() {
    const auto port = test_page::service_port_from_environment("OXEL_TEST_SERVICE_PORT");
    if (port == 0) {
        std::fprintf(stderr, "OXEL_TEST_SERVICE_PORT must name the stand-in service's port\n");
        return 2;
    }
    try {
        const test_page::PageAssets page(port);
        app_lib::run({{"updater", updater_settings(port)}}, page.data());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the test page: %s\n", error.what());
        return 1;
    }
}
