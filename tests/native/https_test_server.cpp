/*
 * Runs a TLS server on a loopback port for the lifetime of one object. The constructor makes the
 * key and certificate, opens the socket and starts a thread, which then takes one connection after
 * another, reads a request head and sends the answer stored for its path. The test's thread and
 * the server's thread share the routes and the recorded requests, both guarded by one mutex. The
 * destructor wakes the thread through a pipe and waits for it before closing any descriptor.
 */
#include "https_test_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace test_support {

namespace {

// Makes the free function part of the deleter's type, so the deleter needs no stored function
// pointer and each alias below always frees with the matching call.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* object) const { Free(object); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Freer<X509, X509_free>>;
using ContextPtr = std::unique_ptr<SSL_CTX, Freer<SSL_CTX, SSL_CTX_free>>;
using SslPtr = std::unique_ptr<SSL, Freer<SSL, SSL_free>>;
using ExtensionPtr = std::unique_ptr<X509_EXTENSION, Freer<X509_EXTENSION, X509_EXTENSION_free>>;
using BioPtr = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;

void require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test server: ") + what);
}

// The certificate is passed as both issuer and subject because it signs itself.
void add_extension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // X509_add_ext stores a copy, so this extension still belongs to us and is freed on return.
    const ExtensionPtr extension{X509V3_EXT_conf_nid(nullptr, &context, nid, value)};
    require(extension && X509_add_ext(cert, extension.get(), -1) == 1, "certificate extension");
}

// A self-signed certificate for 127.0.0.1, valid for an hour.
CertPtr make_certificate(EVP_PKEY* key) {
    CertPtr cert{X509_new()};
    require(cert != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Starting a minute in the past keeps a small clock difference from making the certificate not
    // yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert.get(), name);
    add_extension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    // Clients that connect to an IP address check it against this entry.
    add_extension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1");
    // Signing comes last because the signature covers everything set above.
    require(X509_sign(cert.get(), key, EVP_sha256()) > 0, "certificate signature");
    return cert;
}

std::string lower(std::string text) {
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Expects the head without its closing blank line, as answer() cuts it. For "GET /a HTTP/1.1" the
// path runs from index 4 to the next space, giving "/a"; a query string would stay part of it.
ReceivedRequest parse_request(const std::string& head) {
    ReceivedRequest request;
    const auto first_end = head.find("\r\n");
    const auto line = head.substr(0, first_end);
    const auto path_start = line.find(' ') + 1;
    request.path = line.substr(path_start, line.find(' ', path_start) - path_start);
    for (auto at = first_end + 2; at < head.size();) {
        const auto end = head.find("\r\n", at);
        const auto header = head.substr(at, end - at);
        const auto colon = header.find(':');
        if (colon != std::string::npos) {
            auto value = header.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            // A repeated header overwrites the earlier one, so the last value wins.
            request.headers[lower(header.substr(0, colon))] = value;
        }
        // The last header has no line end of its own, so this is the normal way out of the loop.
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return request;
}

std::string status_text(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

struct HttpsTestServer::Tls {
    KeyPtr key;
    CertPtr cert;
    ContextPtr context;
};

HttpsTestServer::HttpsTestServer(std::filesystem::path certificate_file)
    : certificate_file_(std::move(certificate_file)), tls_(std::make_unique<Tls>()) {
    tls_->key.reset(EVP_EC_gen("P-256"));
    require(tls_->key != nullptr, "key");
    tls_->cert = make_certificate(tls_->key.get());
    // The file holds only the certificate; the private key stays in memory.
    const BioPtr out{BIO_new_file(certificate_file_.c_str(), "w")};
    require(out && PEM_write_bio_X509(out.get(), tls_->cert.get()) == 1, "certificate file");
    tls_->context.reset(SSL_CTX_new(TLS_server_method()));
    require(tls_->context && SSL_CTX_use_certificate(tls_->context.get(), tls_->cert.get()) == 1 &&
                SSL_CTX_use_PrivateKey(tls_->context.get(), tls_->key.get()) == 1,
            "TLS context");

    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port is left at 0 so the system picks a free one, and getsockname() then reads back
    // which. Servers in parallel test runs therefore do not collide.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    require(listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(listener_, 16) == 0 &&
                ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0,
            "listening socket");
    port_ = ntohs(address.sin_port);
    require(::pipe2(stop_pipe_, O_CLOEXEC) == 0, "pipe");
    // Started last, because serve() uses the TLS context, the listener and the pipe at once.
    thread_ = std::thread([this] { serve(); });
}

HttpsTestServer::~HttpsTestServer() {
    (void)::write(stop_pipe_[1], "x", 1);
    // The descriptors may be closed only after the join, since serve() polls them until it
    // returns.
    thread_.join();
    ::close(listener_);
    ::close(stop_pipe_[0]);
    ::close(stop_pipe_[1]);
}

std::string HttpsTestServer::base_url() const { return "https://127.0.0.1:" + std::to_string(port_); }

void HttpsTestServer::route(const std::string& path, TestResponse response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
}

void HttpsTestServer::clear() {
    std::lock_guard lock(mutex_);
    routes_.clear();
    requests_.clear();
}

std::vector<ReceivedRequest> HttpsTestServer::requests() const {
    // Hands out a copy, so the caller can look through it while the server goes on recording.
    std::lock_guard lock(mutex_);
    return requests_;
}

void HttpsTestServer::serve() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Looked at before the listener, so a waiting connection does not delay the shutdown.
        if (fds[1].revents != 0) return;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // A client that sends nothing for two seconds makes the read fail. Otherwise it could hold
        // the only thread, and with it the destructor's join, forever.
        const timeval timeout{2, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        answer(client);
        ::close(client);
    }
}

void HttpsTestServer::answer(int client) {
    const SslPtr ssl{SSL_new(tls_->context.get())};
    SSL_set_fd(ssl.get(), client);
    // Happens, for example, when a client rejects the certificate. OpenSSL's error queue belongs
    // to the thread and is emptied so that nothing carries over to the next connection.
    if (SSL_accept(ssl.get()) != 1) {
        ERR_clear_error();
        return;
    }
    std::string head;
    char buffer[4096];
    // The head may arrive in several pieces, so the search runs over all that has been read so
    // far.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const int got = SSL_read(ssl.get(), buffer, sizeof buffer);
        if (got <= 0) return;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    auto request = parse_request(head.substr(0, head.find("\r\n\r\n")));
    TestResponse response{.status = 404};
    {
        // The response is copied under the lock and sent after it is released, so a slow client
        // never blocks route(). The request is recorded before the answer goes out: a client that
        // has its answer will find the request in requests().
        std::lock_guard lock(mutex_);
        if (const auto found = routes_.find(request.path); found != routes_.end()) response = found->second;
        requests_.push_back(std::move(request));
    }
    std::string text = "HTTP/1.1 " + std::to_string(response.status) + " " + status_text(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) text += name + ": " + value + "\r\n";
    // Announces the full body even when cut_after shortens it. With 10 bytes and cut_after 4, the
    // client is promised 10 and gets 4, which looks like a broken download.
    if (response.announce_length) text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    text += "Connection: close\r\n\r\n";
    text += response.body.substr(0, response.cut_after.value_or(response.body.size()));
    for (std::size_t sent = 0; sent < text.size();) {
        // Sends at most 16384 bytes at a time, the most a single TLS record can carry.
        const int wrote = SSL_write(ssl.get(), text.data() + sent,
                                    static_cast<int>(std::min<std::size_t>(text.size() - sent, 16384)));
        if (wrote <= 0) return;
        sent += static_cast<std::size_t>(wrote);
    }
    SSL_shutdown(ssl.get());
    ERR_clear_error();
}

}  // namespace test_support
