/*
 * Parses, prints and orders semantic versions. parse_semver cuts the text from the right: build
 * metadata, then pre-release, then the three numbers, and every refusal goes through fail, which
 * quotes the whole text. Identifiers stay strings, so numeric ones may be of any length and print
 * back unchanged.
 */
#include "context/semver.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <tuple>

namespace app_context {
namespace {

bool is_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_identifier_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

[[noreturn]] void fail(std::string_view text, std::string_view reason) {
    throw std::invalid_argument("invalid semantic version \"" + std::string(text) + "\": " + std::string(reason));
}

// Keeps empty pieces so that callers can refuse them: "1..2" gives "1", "" and "2", and empty
// input gives one empty piece. The views point into the caller's text.
std::vector<std::string_view> split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = s.find(separator);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

std::uint64_t parse_number(std::string_view part, std::string_view text) {
    // Also refuses an empty part and a sign, so from_chars below can fail only on a value beyond
    // 64 bits.
    if (!is_digits(part)) fail(text, "version numbers must be digits");
    if (part.size() > 1 && part.front() == '0') fail(text, "leading zero in a version number");
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc{} || end != part.data() + part.size()) fail(text, "version number out of range");
    return value;
}

std::vector<std::string> parse_identifiers(std::string_view list, bool numeric_without_leading_zero,
                                           std::string_view text) {
    std::vector<std::string> identifiers;
    for (const auto id : split(list, '.')) {
        if (id.empty()) fail(text, "empty identifier");
        if (!std::all_of(id.begin(), id.end(), is_identifier_char)) fail(text, "invalid character in identifier");
        // Only pre-release identifiers carry this rule: "1.0.0-01" is refused, "1.0.0+01"
        // accepted, and "1.0.0-0a" passes because it is not all digits.
        if (numeric_without_leading_zero && is_digits(id) && id.size() > 1 && id.front() == '0') {
            fail(text, "leading zero in a numeric pre-release identifier");
        }
        identifiers.emplace_back(id);
    }
    return identifiers;
}

std::string join(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (const auto& part : parts) {
        // Testing the output instead of an index works because parsed identifiers are never empty.
        if (!out.empty()) out += separator;
        out += part;
    }
    return out;
}

// Numeric identifiers compare as numbers and rank below alphanumeric ones.
std::weak_ordering compare_identifier(const std::string& a, const std::string& b) {
    const bool a_numeric = is_digits(a);
    const bool b_numeric = is_digits(b);
    if (a_numeric && b_numeric) {
        // Without leading zeros the longer digit string is the larger number, so nothing is
        // converted and nothing can overflow: "9" ranks below "10" by length, "10" below "11" by
        // text.
        if (a.size() != b.size()) return a.size() <=> b.size();
        return a <=> b;
    }
    if (a_numeric != b_numeric) return a_numeric ? std::weak_ordering::less : std::weak_ordering::greater;
    return a <=> b;
}

}  // namespace

SemVer parse_semver(std::string_view text) {
    std::string_view rest = text;
    SemVer version;

    // The plus sign is cut first because build metadata may contain hyphens: "1.0.0+a-b" has no
    // pre-release.
    if (const auto plus = rest.find('+'); plus != std::string_view::npos) {
        version.build = parse_identifiers(rest.substr(plus + 1), false, text);
        rest = rest.substr(0, plus);
    }
    // Only the first hyphen separates; "1.0.0-a-b" has the single identifier "a-b".
    if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
        version.pre_release = parse_identifiers(rest.substr(dash + 1), true, text);
        rest = rest.substr(0, dash);
    }
    const auto numbers = split(rest, '.');
    if (numbers.size() != 3) fail(text, "expected major.minor.patch");
    version.major = parse_number(numbers[0], text);
    version.minor = parse_number(numbers[1], text);
    version.patch = parse_number(numbers[2], text);
    return version;
}

std::string SemVer::to_string() const {
    std::string out = std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(patch);
    if (!pre_release.empty()) out += '-' + join(pre_release, '.');
    if (!build.empty()) out += '+' + join(build, '.');
    return out;
}

std::weak_ordering operator<=>(const SemVer& a, const SemVer& b) {
    if (const auto c = std::tie(a.major, a.minor, a.patch) <=> std::tie(b.major, b.minor, b.patch); c != 0) return c;
    // A release ranks above its pre-releases.
    if (a.pre_release.empty() || b.pre_release.empty()) {
        // true ranks above false, so 1.0.0 against 1.0.0-rc gives greater, and two releases
        // compare equal.
        return a.pre_release.empty() <=> b.pre_release.empty();
    }
    // When one list is a prefix of the other, the shorter ranks lower: rc comes before rc.1.
    return std::lexicographical_compare_three_way(a.pre_release.begin(), a.pre_release.end(), b.pre_release.begin(),
                                                  b.pre_release.end(), compare_identifier);
}

bool operator==(const SemVer& a, const SemVer& b) { return (a <=> b) == 0; }

}  // namespace app_context
