/*
 * Compares the result of bundle_property_list() with one exact document, so a change of key order,
 * wording, tabs or the final newline fails the test. Only the bundle identifier is taken from the
 * settings.
 */
#include "context/bundle_plist.hpp"

#include <gtest/gtest.h>

#include <string>

#include "settings.hpp"

namespace app_context {
namespace {

TEST(BundlePlistTest, EmbeddedDocument) {
    // Neighbouring literals merge into one before anything is added, and two literals cannot be
    // joined with +, so the identifier is wrapped in a std::string. Each nesting level adds one
    // tab, up to four for the URL scheme.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "<dict>\n"
        "\t<key>CFBundleIdentifier</key>\n"
        "\t<string>" +
        std::string(settings::bundle_identifier) +
        "</string>\n"
        "\t<key>CFBundleExecutable</key>\n"
        "\t<string>app</string>\n"
        "\t<key>CFBundleName</key>\n"
        "\t<string>Oxel</string>\n"
        "\t<key>NSMicrophoneUsageDescription</key>\n"
        "\t<string>Oxel needs access to your microphone to record audio messages in chat.</string>\n"
        "\t<key>CFBundleURLTypes</key>\n"
        "\t<array>\n"
        "\t\t<dict>\n"
        "\t\t\t<key>CFBundleURLName</key>\n"
        "\t\t\t<string>Oxel Desktop App</string>\n"
        "\t\t\t<key>CFBundleURLSchemes</key>\n"
        "\t\t\t<array>\n"
        "\t\t\t\t<string>oxel</string>\n"
        "\t\t\t</array>\n"
        "\t\t</dict>\n"
        "\t</array>\n"
        "</dict>\n"
        "</plist>\n";
    EXPECT_EQ(bundle_property_list(), expected);
}

}  // namespace
}  // namespace app_context
