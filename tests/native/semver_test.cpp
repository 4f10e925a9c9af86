/*
 * Checks that version text is split into its parts and printed back unchanged, that malformed text
 * throws std::invalid_argument, and that comparison follows semantic versioning precedence. The
 * comparisons parse their operands first, so a parsing fault also shows up in the ordering tests.
 */
#include "context/semver.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace app_context {
namespace {

TEST(SemVerTest, ParsesAllParts) {
    const SemVer v = parse_semver("1.20.300-rc.1+build.007");
    EXPECT_EQ(v.major, 1u);
    EXPECT_EQ(v.minor, 20u);
    EXPECT_EQ(v.patch, 300u);
    EXPECT_EQ(v.pre_release, (std::vector<std::string>{"rc", "1"}));
    // Identifiers stay text, so the zeros of "007" survive the round trip.
    EXPECT_EQ(v.build, (std::vector<std::string>{"build", "007"}));
    EXPECT_EQ(v.to_string(), "1.20.300-rc.1+build.007");
    EXPECT_EQ(parse_semver("1.0.50").to_string(), "1.0.50");
}

TEST(SemVerTest, RejectsMalformedText) {
    // The last entry is 2^64, one more than an unsigned 64-bit number can hold.
    for (const char* text :
         {"", "1", "1.0", "1.0.0.0", "01.0.0", "1.00.0", "1.0.-1", "1.0.x", "v1.0.0", " 1.0.0", "1.0.0-", "1.0.0-a..b",
          "1.0.0-01", "1.0.0+", "1.0.0+a+b", "1.0.0-a_b", "18446744073709551616.0.0"}) {
        EXPECT_THROW(parse_semver(text), std::invalid_argument) << '"' << text << '"';
    }
}

TEST(SemVerTest, OrdersByPrecedence) {
    // Each version ranks strictly below the next.
    const char* ascending[] = {
        "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1",
        "1.0.0",       "1.0.9",         "1.0.10",           "1.2.0",      "2.0.0"};
    // Checking both directions catches a comparison that answers true either way round; "beta.2"
    // before "beta.11" needs numeric, not textual, order.
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_LT(parse_semver(ascending[i]), parse_semver(ascending[i + 1])) << ascending[i];
        EXPECT_GT(parse_semver(ascending[i + 1]), parse_semver(ascending[i])) << ascending[i];
    }
}

TEST(SemVerTest, BuildMetadataDoesNotAffectPrecedence) {
    EXPECT_EQ(parse_semver("1.0.50+linux"), parse_semver("1.0.50"));
    EXPECT_FALSE(parse_semver("1.0.50+a") < parse_semver("1.0.50+b"));
    EXPECT_NE(parse_semver("1.0.50-rc"), parse_semver("1.0.50"));
}

}  // namespace
}  // namespace app_context
