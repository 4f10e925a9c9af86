// The program for the program-level update test: the real program, with the updater's
// settings pointed at the test's loopback server, its certificate and its signing key, and the
// test programs' page naming the test's stand-in service (compile definitions set by this
// directory's CMakeLists.txt).

#include <cstdio>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "lib/app_lib.hpp"
#include "page_assets.hpp"

int main() {
    const std::string endpoint =
        std::string(OXEL_TEST_UPDATE_SERVER) + "/api/desktop/updates/{{target}}-{{arch}}/{{current_version}}";
    try {
        const test_page::PageAssets page(OXEL_TEST_SERVICE_PORT);
        app_lib::run({{"updater", nlohmann::json{
                                      {"endpoints", nlohmann::json::array({endpoint})},
                                      {"pubkey", OXEL_TEST_UPDATE_PUBKEY},
                                      {"caFile", OXEL_TEST_UPDATE_CA_FILE},
                                  }}},
                     page.data());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the test page: %s\n", error.what());
        return 1;
    }
}
