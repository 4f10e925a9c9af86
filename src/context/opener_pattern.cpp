#include "context/opener_pattern.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "context/config_record.hpp"

namespace app_context {
namespace {

struct CodeFree {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataFree {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using Pattern = std::unique_ptr<pcre2_code, CodeFree>;

// PCRE2 without UTF or UCP, so \w is [A-Za-z0-9_]; '$' matches only at the
// very end. Its matcher keeps its backtracking state on the heap, so long
// targets cannot exhaust the stack.
Pattern compile_anchored(const std::string& pattern) {
    const std::string anchored = "^(" + pattern + ")$";
    int error_code = 0;
    PCRE2_SIZE error_offset = 0;
    Pattern code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(anchored.data()), anchored.size(), PCRE2_DOLLAR_ENDONLY,
                               &error_code, &error_offset, nullptr));
    if (!code) throw std::invalid_argument("invalid opener pattern: " + pattern);
    return code;
}

const pcre2_code& opener_pattern() {
    static const Pattern pattern = compile_anchored(make_plugin_settings().at("shell").at("open").get<std::string>());
    return *pattern;
}

}  // namespace

bool opener_accepts(std::string_view target) {
    const pcre2_code& pattern = opener_pattern();
    const std::unique_ptr<pcre2_match_data, MatchDataFree> match(
        pcre2_match_data_create_from_pattern(&pattern, nullptr));
    if (!match) return false;
    const char* subject = target.empty() ? "" : target.data();
    // Errors (such as the match limit) count as a refusal.
    return pcre2_match(&pattern, reinterpret_cast<PCRE2_SPTR>(subject), target.size(), 0, 0, match.get(), nullptr) >= 0;
}

}  // namespace app_context
