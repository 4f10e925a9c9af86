#pragma once
// A failed update step; the text is what the page's call rejects with.

#include <stdexcept>

namespace shell::updater {

class UpdateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace shell::updater
