// The program for the program-level update test: the real program, with the updater's
// settings pointed at the test's loopback server, its certificate and its signing key
// (compile definitions set by this directory's CMakeLists.txt).

#include <string>

#include <nlohmann/json.hpp>

#include "lib/app_lib.hpp"

int main() {
    const std::string endpoint =
        std::string(OXEL_TEST_UPDATE_SERVER) + "/api/desktop/updates/{{target}}-{{arch}}/{{current_version}}";
    app_lib::run({{"updater", nlohmann::json{
                                  {"endpoints", nlohmann::json::array({endpoint})},
                                  {"pubkey", OXEL_TEST_UPDATE_PUBKEY},
                                  {"caFile", OXEL_TEST_UPDATE_CA_FILE},
                              }}});
}
