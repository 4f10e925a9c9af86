#pragma once
// A small HTTPS server on 127.0.0.1 for tests: a certificate of its own made at start
// (written as a PEM file for clients to trust), fixed answers by path, and a record
// of the requests it got. One connection at a time, each closed after its answer.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct TestResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    bool announce_length = true;             // false: no Content-Length, the body ends when the connection does
    std::optional<std::size_t> cut_after{};  // close after this many body bytes
};

struct ReceivedRequest {
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
};

class HttpsTestServer {
public:
    // Writes the server's certificate to certificate_file.
    explicit HttpsTestServer(std::filesystem::path certificate_file);
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    std::string base_url() const;  // "https://127.0.0.1:PORT"
    const std::filesystem::path& certificate_file() const { return certificate_file_; }

    // Unknown paths answer 404.
    void route(const std::string& path, TestResponse response);
    void clear();  // routes and recorded requests
    std::vector<ReceivedRequest> requests() const;

private:
    struct Tls;
    void serve();
    void answer(int client);

    std::filesystem::path certificate_file_;
    std::unique_ptr<Tls> tls_;
    int listener_ = -1;
    int stop_pipe_[2] = {-1, -1};
    unsigned short port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, TestResponse> routes_;
    std::vector<ReceivedRequest> requests_;
    std::thread thread_;
};

}  // namespace test_support
