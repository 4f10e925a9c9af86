/*
 * Writes log records to one capped file through an spdlog sink that is driven directly, without an
 * spdlog logger. init and shutdown swap the shared sink under a mutex; log takes its own reference
 * to the sink, filters by level and hands the record over. The sink then formats the line,
 * restarts the file if the line would not fit, writes and flushes. Errors travel as exceptions up
 * to log, which turns them into a message on standard error.
 */
#include "base/logging.hpp"

#include <spdlog/details/log_msg.h>
#include <spdlog/formatter.h>
#include <spdlog/sinks/base_sink.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace base::logging {
namespace {

spdlog::level::level_enum to_spdlog(Level level) {
    switch (level) {
        case Level::Trace: return spdlog::level::trace;
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warn: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::off;
}

// Level has no critical, but spdlog does, so both of spdlog's highest severities print as ERROR.
std::string_view level_name(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace: return "TRACE";
        case spdlog::level::debug: return "DEBUG";
        case spdlog::level::info: return "INFO";
        case spdlog::level::warn: return "WARN";
        case spdlog::level::err:
        case spdlog::level::critical: return "ERROR";
        case spdlog::level::off:
        case spdlog::level::n_levels: break;
    }
    return "";
}

// "[YYYY-MM-DD][HH:MM:SS][target][LEVEL] message\n" in UTC; the record's
// logger name carries the target.
class LineFormatter final : public spdlog::formatter {
public:
    void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override {
        using namespace std::chrono;
        // Rounding down to the second and then to the day leaves a remainder within one day, which
        // hh_mm_ss can split: 90,061 s after the epoch is 1970-01-02 with 3,661 s left, printed as
        // 01:01:01.
        const auto second = floor<seconds>(msg.time);
        const auto day = floor<days>(second);
        const year_month_day date{day};
        const hh_mm_ss time{second - day};
        fmt::format_to(std::back_inserter(dest), "[{:04}-{:02}-{:02}][{:02}:{:02}:{:02}][{}][{}] {}\n",
                       static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), time.hours().count(), time.minutes().count(),
                       time.seconds().count(), msg.logger_name, level_name(msg.level), msg.payload);
    }

    // The formatter holds no state, so a new one serves as a copy.
    std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<LineFormatter>(); }
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// One file, appended to and flushed line by line. base_sink's mutex makes the
// size check, the restart and the write one step.
class SizeCappedFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit SizeCappedFileSink(std::filesystem::path path)
        : base_sink(std::make_unique<LineFormatter>()), path_(std::move(path)) {
        // Append mode keeps the lines of earlier runs. A failure here throws out of the
        // constructor, so no sink exists without having opened its file once.
        open("ab");
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        // The file is closed after a failed write or restart. Each later record tries to open it
        // again, so logging recovers once the cause is gone.
        if (!file_) {
            open("ab");
        }
        // With 39,990 bytes in the file, a 20-byte line would reach 40,010 and starts a new file.
        // The test for size_ > 0 lets a line longer than the cap go into an empty file instead of
        // restarting for nothing.
        if (size_ > 0 && size_ + line.size() > max_file_bytes) {
            start_afresh();
        }
        write(line);
    }

    void flush_() override {
        if (file_) {
            std::fflush(file_.get());
        }
    }

private:
    void open(const char* mode) {
        std::filesystem::create_directories(path_.parent_path());
        file_.reset(std::fopen(path_.c_str(), mode));
        if (!file_) {
            throw std::system_error(errno, std::generic_category(), "cannot open " + path_.string());
        }
        // Read from disk, because a file opened for appending may already hold data that counts
        // towards the cap.
        size_ = std::filesystem::file_size(path_);
    }

    void start_afresh() {
        // Closed first, so that the old handle is gone before the path is removed and opened
        // again.
        file_.reset();
        // A file that cannot be removed is truncated by the reopening instead.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
        open("wb");
    }

    void write(const spdlog::memory_buf_t& line) {
        const std::size_t written = std::fwrite(line.data(), 1, line.size(), file_.get());
        if (written != line.size() || std::fflush(file_.get()) != 0) {
            // Saved before the reset, since closing the file can overwrite errno.
            const int failure = errno;
            file_.reset();  // reopened, and its size read again, on the next record
            throw std::system_error(failure, std::generic_category(), "cannot write " + path_.string());
        }
        size_ += written;
    }

    std::filesystem::path path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::uintmax_t size_ = 0;
};

std::mutex target_mutex;
std::shared_ptr<SizeCappedFileSink> file_target;  // guarded by target_mutex

std::shared_ptr<SizeCappedFileSink> current_target() {
    const std::lock_guard lock(target_mutex);
    return file_target;
}

// nullptr leaves no target. After the swap the parameter owns the old sink, so closing its file
// does not hold up threads waiting for target_mutex.
void replace_target(std::shared_ptr<SizeCappedFileSink> target) {
    {
        const std::lock_guard lock(target_mutex);
        std::swap(file_target, target);
    }
    // The previous file closes here, outside the lock, once its last writer is done.
}

}  // namespace

void init(const std::filesystem::path& log_file) {
    // Built before the swap: if the file cannot be opened, the exception leaves the earlier target
    // in place.
    auto target = std::make_shared<SizeCappedFileSink>(log_file);
    target->set_level(spdlog::level::info);
    replace_target(std::move(target));
}

void shutdown() { replace_target(nullptr); }

void log(Level level, std::string_view target, std::string_view message) noexcept {
    // This reference keeps the sink alive through the write, even if another thread calls init or
    // shutdown meanwhile.
    const auto sink = current_target();
    const auto sink_level = to_spdlog(level);
    // A sink's own log function does not check the level, so the check is made here.
    if (!sink || !sink->should_log(sink_level)) {
        return;
    }
    try {
        sink->log(spdlog::details::log_msg(target, sink_level, message));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Oxel: log record lost: %s\n", failure.what());
    }
}

std::filesystem::path state_home() {
    if (const char* xdg_state_home = std::getenv("XDG_STATE_HOME"); xdg_state_home && *xdg_state_home) {
        std::filesystem::path directory(xdg_state_home);
        // A relative value is ignored like an empty one, so the result does not depend on the
        // working directory.
        if (directory.is_absolute()) {
            return directory;
        }
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        throw std::runtime_error("HOME is not set");
    }
    return std::filesystem::path(home) / ".local" / "state";
}

std::filesystem::path default_log_file(std::string_view bundle_identifier) {
    return state_home() / bundle_identifier / "logs" / log_file_name;
}

}  // namespace base::logging
