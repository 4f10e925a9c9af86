#pragma once
// Semantic versions (major.minor.patch, optional pre-release and build metadata).

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app_context {

struct SemVer {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<std::string> pre_release;  // dot-separated identifiers after '-'
    std::vector<std::string> build;        // dot-separated identifiers after '+'

    std::string to_string() const;
};

// Throws std::invalid_argument when the text is not a semantic version.
SemVer parse_semver(std::string_view text);

// Precedence order: build metadata does not take part, so versions that differ
// only in it compare equal.
std::weak_ordering operator<=>(const SemVer& a, const SemVer& b);
bool operator==(const SemVer& a, const SemVer& b);

}  // namespace app_context
