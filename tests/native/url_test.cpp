/*
 * Checks that parse_url splits an absolute address into its parts and throws std::invalid_argument
 * for other text.
 */
#include "context/url.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace app_context {
namespace {

TEST(UrlTest, KeepsSchemeHostPortAndPath) {
    const Url url = parse_url("https://example.org/a/b?q=1");
    EXPECT_EQ(url.scheme, "https");
    EXPECT_EQ(url.host, "example.org");
    // The scheme's default port is not filled in.
    EXPECT_FALSE(url.port.has_value());
    // The query is not part of the path.
    EXPECT_EQ(url.path, "/a/b");
}

TEST(UrlTest, RejectsTextThatIsNoAbsoluteUrl) {
    EXPECT_THROW(parse_url("/relative/path"), std::invalid_argument);
    EXPECT_THROW(parse_url("http://[::1/"), std::invalid_argument);
    // Ports end at 65535.
    EXPECT_THROW(parse_url("http://localhost:99999/"), std::invalid_argument);
}

}  // namespace
}  // namespace app_context
