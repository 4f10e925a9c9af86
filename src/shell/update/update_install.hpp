#pragma once
// Replacing the program's executable with a downloaded package. The new program is
// written next to the executable and then renamed over it in one step, so that the
// executable's path names either the old program or the complete new one.

#include <filesystem>

namespace shell::updater {

class StagedExecutable {
public:
    // Copies the package to ".<name>.update" beside the executable (replacing what an
    // interrupted attempt left there), with the executable's permissions, flushed to disk.
    // Throws UpdateError; the executable is never touched.
    static StagedExecutable stage(const std::filesystem::path& package, const std::filesystem::path& executable);

    StagedExecutable(StagedExecutable&& other) noexcept;
    StagedExecutable& operator=(StagedExecutable&&) = delete;
    ~StagedExecutable();  // removes the copy unless it was committed

    const std::filesystem::path& path() const { return staged_; }

    // Renames the copy over the executable. Throws UpdateError, leaving the old executable.
    void commit();

private:
    StagedExecutable(std::filesystem::path staged, std::filesystem::path executable);

    std::filesystem::path staged_;
    std::filesystem::path executable_;
    bool committed_ = false;
};

}  // namespace shell::updater
