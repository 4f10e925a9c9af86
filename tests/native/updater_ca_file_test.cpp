// The updater's CA-file setting: absent from the program's built-in settings, a file name
// where a test build's settings give one.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "context/config_record.hpp"
#include "shell/update/update_error.hpp"
#include "shell/update/updater.hpp"

namespace {

using nlohmann::json;
using shell::updater::read_ca_file;
using shell::updater::UpdateError;

TEST(UpdaterCaFile, TheBuiltInSettingsTrustTheSystemOnly) {
    EXPECT_EQ(read_ca_file(app_context::make_plugin_settings().at("updater")), std::nullopt);
}

TEST(UpdaterCaFile, IsAFileNameWhenGiven) {
    EXPECT_EQ(read_ca_file(json{{"caFile", "/build/update-test/server.pem"}}),
              std::filesystem::path("/build/update-test/server.pem"));
    EXPECT_EQ(read_ca_file(json{{"endpoints", json::array()}}), std::nullopt);
    EXPECT_THROW(read_ca_file(json{{"caFile", ""}}), UpdateError);
    EXPECT_THROW(read_ca_file(json{{"caFile", 7}}), UpdateError);
    EXPECT_THROW(read_ca_file(json{{"caFile", nullptr}}), UpdateError);
}

}  // namespace
