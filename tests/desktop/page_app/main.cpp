// The program for the program-level page tests: the real program, serving the e2e page with
// the port of the test's own stand-in service, which the test gives in OXEL_TEST_SERVICE_PORT.

#include <cstdio>
#include <exception>

#include "lib/app_lib.hpp"
#include "page_assets.hpp"

int main() {
    const auto port = test_page::service_port_from_environment("OXEL_TEST_SERVICE_PORT");
    if (port == 0) {
        std::fprintf(stderr, "OXEL_TEST_SERVICE_PORT must name the stand-in service's port\n");
        return 2;
    }
    try {
        const test_page::PageAssets page(port);
        app_lib::run({}, page.data());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the test page: %s\n", error.what());
        return 1;
    }
}
