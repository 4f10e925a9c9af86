/*
 * Runs the updater's GET requests through libcurl, either into a bounded string or straight into a
 * file. Both entry points build a Transfer, attach a sink with on_body and call perform, during
 * which libcurl hands each piece of the body to the sink's static write function. A sink stops the
 * transfer by returning 0 after setting its failure text, which perform then throws. The Transfer
 * and the sink must both stay in place until perform returns, because libcurl holds raw pointers
 * into them.
 */
#include "shell/update/update_http.hpp"

#include <curl/curl.h>

#include <array>
#include <fstream>
#include <memory>

#include "shell/update/update_answer.hpp"
#include "shell/update/update_error.hpp"

namespace shell::updater {

namespace {

// Limit for answers kept in memory: 1048576 bytes are accepted, one more is refused. Downloads to
// a file do not use it.
constexpr std::size_t max_text_bytes = 1024 * 1024;

struct CurlCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListCleanup {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlCleanup>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListCleanup>;

// One configured transfer: the handle with the header list and error buffer it points to.
class Transfer {
public:
    explicit Transfer(const HttpRequest& request) : url_(request.url) {
        // The static makes the global setup run once, on the first transfer, and C++ guards that
        // initialization against concurrent callers. A failed result is kept, so later transfers
        // fail too.
        static const CURLcode global = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (global != CURLE_OK) throw UpdateError("the HTTP client cannot start");
        // Checked before a handle exists, so a refused address causes no network traffic.
        if (!is_fetchable_address(request.url)) {
            throw UpdateError("only https addresses (or http ones on this machine) are fetched: " + request.url);
        }
        handle_.reset(curl_easy_init());
        if (!handle_) throw UpdateError("the HTTP client cannot start");
        for (const auto& [name, value] : request.headers) {
            // Appending to a null list creates it, and null as the result means failure, with the
            // old list still owned by headers_.
            auto* grown = curl_slist_append(headers_.get(), (name + ": " + value).c_str());
            if (grown == nullptr) throw UpdateError("out of memory for the request headers");
            if (!headers_) headers_.reset(grown);  // later appends keep the list's head
        }
        CURL* h = handle_.get();
        curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
        // A redirect leads to https only, also from a loopback http address.
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, is_https_address(request.url) ? "https" : "http,https");
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (request.ca_file) curl_easy_setopt(h, CURLOPT_CAINFO, request.ca_file->c_str());
        // libcurl does not copy this list, so headers_ has to live as long as the transfer.
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers_.get());
        // Keeps libcurl from using signals, for example for timeouts, which would disturb other
        // threads.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
        // A transfer that stalls for a minute fails.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, 60L);
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_.data());
        if (request.cancelled != nullptr) {
            // libcurl calls the progress function only when NOPROGRESS is off.
            curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(h, CURLOPT_XFERINFODATA, request.cancelled);
            curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Transfer::check_cancelled);
        }
    }

    // The handle stores the address of error_, so a copied or moved object would leave it pointing
    // at the wrong buffer. Deleting the copy operations also rules out implicit moves.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Sink needs a static write function with libcurl's callback signature; it gets the sink
    // pointer back as its last argument.
    template <class Sink>
    void on_body(Sink* sink) {
        curl_easy_setopt(handle_.get(), CURLOPT_WRITEDATA, sink);
        curl_easy_setopt(handle_.get(), CURLOPT_WRITEFUNCTION, &Sink::write);
    }

    long status() const {
        long status = 0;
        curl_easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    std::optional<std::uint64_t> content_length() const {
        // libcurl reports -1 when the length is unknown, which becomes nullopt, so a known length
        // of 0 stays distinct.
        curl_off_t length = -1;
        curl_easy_getinfo(handle_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length < 0) return std::nullopt;
        return static_cast<std::uint64_t>(length);
    }

    // Runs the transfer; a failure names the address. The sink's own failure, when it stopped
    // the transfer, is the better text and wins.
    void perform(const std::optional<std::string>& sink_failure) {
        const CURLcode code = curl_easy_perform(handle_.get());
        // Tested before the code, since a sink that returns 0 shows up in libcurl only as a
        // general write error. The parameter is a reference, so it sees a failure set during the
        // transfer.
        if (sink_failure) throw UpdateError(*sink_failure);
        if (code == CURLE_OK) return;
        if (code == CURLE_PARTIAL_FILE) throw UpdateError("the download of " + url_ + " was cut short");
        if (code == CURLE_ABORTED_BY_CALLBACK) throw UpdateError("the transfer of " + url_ + " was stopped");
        // The address itself was checked, so only a redirect can lead elsewhere.
        if (code == CURLE_UNSUPPORTED_PROTOCOL) {
            throw UpdateError("the request to " + url_ + " was redirected to an address that is not https");
        }
        // The buffer stays empty when libcurl has no details, and then the general text for the
        // code is used.
        const std::string detail = error_[0] != '\0' ? error_.data() : curl_easy_strerror(code);
        throw UpdateError("the request to " + url_ + " failed: " + detail);
    }

private:
    static int check_cancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        // A nonzero result makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK. The flag
        // is atomic because another thread may set it.
        return static_cast<const std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
    }

    std::string url_;
    CurlHandle handle_;
    HeaderList headers_;
    std::array<char, CURL_ERROR_SIZE> error_{};
};

struct TextSink {
    std::string body;
    std::optional<std::string> failure;

    // The unnamed second parameter is the item size, which libcurl always passes as 1, so length
    // is the byte count.
    static std::size_t write(char* data, std::size_t, std::size_t length, void* self) {
        auto& sink = *static_cast<TextSink*>(self);
        if (sink.body.size() + length > max_text_bytes) {
            sink.failure = "the update server's answer is too long";
            return 0;
        }
        sink.body.append(data, length);
        return length;
    }
};

// Writes the body to an open file once the status has proved to be 200. The check waits for the
// first piece of the body, when the final status is known, so an error page never reaches the
// file.
struct FileSink {
    const Transfer& transfer;
    const DownloadObserver& observer;
    std::ofstream& out;
    bool started = false;
    std::optional<std::string> failure;

    // Called before the first piece of the body, or once the transfer ended without one.
    bool start() {
        // Set before the status check, so that download_file does not run start again after a
        // refusal.
        started = true;
        const long status = transfer.status();
        if (status != 200) {
            failure = "the package server answered HTTP " + std::to_string(status);
            return false;
        }
        if (observer.started) observer.started(transfer.content_length());
        return true;
    }

    static std::size_t write(char* data, std::size_t, std::size_t length, void* self) {
        auto& sink = *static_cast<FileSink*>(self);
        if (!sink.started && !sink.start()) return 0;
        sink.out.write(data, static_cast<std::streamsize>(length));
        if (!sink.out) {
            sink.failure = "the package cannot be written to disk";
            return 0;
        }
        // Reported after the write succeeded, so the observer's sum never counts a piece that was
        // refused.
        if (sink.observer.chunk) sink.observer.chunk(length);
        return length;
    }
};

}  // namespace

TextResponse fetch_text(const HttpRequest& request) {
    Transfer transfer(request);
    TextSink sink;
    transfer.on_body(&sink);
    // The status is not judged here: an HTTP error with a body is returned like any other answer,
    // for the caller to decide.
    transfer.perform(sink.failure);
    return TextResponse{.status = transfer.status(), .body = std::move(sink.body)};
}

void download_file(const HttpRequest& request, const std::filesystem::path& destination,
                   const DownloadObserver& observer) {
    // Built before the file is opened, so a refused address leaves an existing destination
    // untouched.
    Transfer transfer(request);
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out) throw UpdateError("cannot create " + destination.string());
    FileSink sink{.transfer = transfer, .observer = observer, .out = out, .started = false, .failure = std::nullopt};
    transfer.on_body(&sink);
    transfer.perform(sink.failure);
    // A body of no bytes never calls write, so the status check and the started notice happen here
    // instead.
    if (!sink.started && !sink.start()) throw UpdateError(*sink.failure);
    // Closing flushes the stream's buffer, so a full disk may show only now; the test must follow
    // the close.
    out.close();
    if (!out) throw UpdateError("the package cannot be written to disk");
}

}  // namespace shell::updater
