/*
 * Pins down which targets opener_accepts lets through: web, mail and telephone addresses as well
 * as absolute and drive-letter paths. The whole text has to match, so an accepted address with a
 * leading space or a trailing newline is refused.
 */
#include "context/opener_pattern.hpp"

#include <gtest/gtest.h>

#include <string>

namespace app_context {
namespace {

TEST(OpenerPatternTest, AcceptsWholeOpenableTargets) {
    for (const char* target : {"https://example.org/page", "http://localhost:5174/", "mailto:ann@example.org",
                               "tel:0123456789", "/home/ann/Downloads", "/x", "C:\\Users\\ann", "d:/data"}) {
        EXPECT_TRUE(opener_accepts(target)) << target;
    }
}

TEST(OpenerPatternTest, RefusesOtherTargets) {
    for (const char* target : {"ftp://example.org/file", "javascript:alert(1)", "file:///etc/passwd", "https://",
                               "https://a", "https://.example.org", "mailto:", "mailto:a", "mailto:@x", "tel:+4912345",
                               "/", "", "relative/path", "CC:/x", " https://example.org", "https://example.org\n",
                               "https://example.org\nfile:///x", "https://\xc3\xa9t\xc3\xa9"}) {
        EXPECT_FALSE(opener_accepts(target)) << target;
    }
}

TEST(OpenerPatternTest, LongTargetsAreMatchedWithoutExhaustingTheStack) {
    // The target has over a million characters (1 << 20 is 1,048,576); a matcher that recurses for
    // each one, as std::regex in libstdc++ does, could overflow the stack.
    EXPECT_TRUE(opener_accepts("https://example.org/" + std::string(1 << 20, 'a')));
}

}  // namespace
}  // namespace app_context
