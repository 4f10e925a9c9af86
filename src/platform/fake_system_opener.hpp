#pragma once
// An opener for tests: records what it was asked to open or reveal and answers `answer`.

#include "platform/system_opener.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FakeSystemOpener final : public SystemOpener {
public:
    explicit FakeSystemOpener(bool answer_to_give = true) : answer(answer_to_give) {}

    bool open(std::string_view url_or_path) override {
        opened.emplace_back(url_or_path);
        return answer;
    }
    bool reveal(std::string_view path) override {
        revealed.emplace_back(path);
        return answer;
    }

    bool answer;
    std::vector<std::string> opened;
    std::vector<std::string> revealed;
};

}  // namespace platform
