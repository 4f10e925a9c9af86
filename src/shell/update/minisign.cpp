/*
 * Checks a file against a minisign signature and a public key. The two parsers cut the text
 * formats into fixed-size fields but prove nothing about them. verify_file then compares the key
 * ids, checks the signature over the file, and last checks the global signature that covers the
 * trusted comment. A failed parse or check is thrown as VerificationError, so the trusted comment
 * may be relied on only after verify_file has returned normally.
 */
#include "shell/update/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/base64.hpp"

namespace shell::minisign {

namespace {

constexpr std::string_view untrusted_comment_prefix = "untrusted comment: ";
constexpr std::string_view trusted_comment_prefix = "trusted comment: ";
constexpr std::size_t key_bytes = 2 + 8 + 32;        // algorithm, key id, Ed25519 public key
constexpr std::size_t signature_bytes = 2 + 8 + 64;  // algorithm, key id, Ed25519 signature

void start_sodium() {
    // The static makes the library start once, even with several threads calling. sodium_init
    // returns a negative number on failure and 1 if it was already started.
    static const int status = sodium_init();
    if (status < 0) throw VerificationError("the signature library cannot start");
}

// Lines without their ending ("\n" or "\r\n"); empty lines at the end are dropped.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        // The carriage return must go, or it would end up in the trusted comment and the global
        // signature would no longer match.
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Checks the exact decoded length, which is what makes the fixed offsets used with bytes_at valid.
// `what` names the field in the error, replacing the general Base64 message.
std::string decoded_line(std::string_view line, std::size_t expected_size, std::string_view what) {
    std::string bytes;
    try {
        bytes = decode_base64(line);
    } catch (const VerificationError&) {
        throw VerificationError(std::string(what) + " is not Base64");
    }
    if (bytes.size() != expected_size) throw VerificationError(std::string(what) + " has the wrong length");
    return bytes;
}

// The caller must make sure that offset + N does not pass the end of `bytes`; there is no check
// here.
template <std::size_t N>
std::array<std::uint8_t, N> bytes_at(std::string_view bytes, std::size_t offset) {
    std::array<std::uint8_t, N> result{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), N, result.begin());
    return result;
}

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw VerificationError("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::array<std::uint8_t, crypto_generichash_blake2b_BYTES_MAX> blake2b_512_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw VerificationError("cannot read " + file.string());
    crypto_generichash_blake2b_state state;
    crypto_generichash_blake2b_init(&state, nullptr, 0, crypto_generichash_blake2b_BYTES_MAX);
    std::vector<char> buffer(64 * 1024);
    // Hashes in 64 KiB pieces, so memory use does not grow with the file. The last read is usually
    // short and ends the loop, but its bytes still count: 100000 bytes arrive as 65536 and then
    // 34464, which gcount reports.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        crypto_generichash_blake2b_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                                          static_cast<unsigned long long>(in.gcount()));
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error from a normal
    // finish.
    if (in.bad()) throw VerificationError("cannot read " + file.string());
    std::array<std::uint8_t, crypto_generichash_blake2b_BYTES_MAX> hash{};
    crypto_generichash_blake2b_final(&state, hash.data(), hash.size());
    return hash;
}

bool signature_matches(const std::array<std::uint8_t, 64>& signature, const unsigned char* message, std::size_t length,
                       const PublicKey& key) {
    return crypto_sign_verify_detached(signature.data(), message, length, key.key.data()) == 0;
}

bool file_matches(const PublicKey& key, const Signature& signature, const std::filesystem::path& file) {
    // A prehashed signature covers the 64-byte BLAKE2b hash of the file. The legacy kind covers
    // the content itself, which therefore has to be loaded whole.
    if (signature.algorithm == Algorithm::Prehashed) {
        const auto hash = blake2b_512_of(file);
        return signature_matches(signature.signature, hash.data(), hash.size(), key);
    }
    const auto content = read_file(file);
    return signature_matches(signature.signature, reinterpret_cast<const unsigned char*>(content.data()),
                             content.size(), key);
}

bool trusted_comment_matches(const PublicKey& key, const Signature& signature) {
    // The global signature covers the 64 raw signature bytes followed by the comment text without
    // its prefix. This ties the comment to this one signature, so it cannot be moved to another.
    std::vector<unsigned char> message(signature.signature.begin(), signature.signature.end());
    message.insert(message.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
    return signature_matches(signature.global_signature, message.data(), message.size(), key);
}

}  // namespace

std::string decode_base64(std::string_view text) {
    auto bytes = base::decode_base64(text);
    if (!bytes) throw VerificationError("not Base64 text");
    return std::move(*bytes);
}

std::string key_id_text(const KeyId& key_id) {
    std::uint64_t number = 0;
    // The id is stored with its lowest byte first, so the bytes are taken from the back. Bytes 01
    // 02 followed by six zeros give 0x201 and print as "201", without leading zeros.
    for (auto byte = key_id.rbegin(); byte != key_id.rend(); ++byte) number = number << 8 | *byte;
    // Room for the 16 hex digits of a 64-bit number and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%" PRIX64, number);
    return text;
}

PublicKey parse_public_key(std::string_view file_text) {
    const auto lines = lines_of(file_text);
    if (lines.size() != 2 || !lines[0].starts_with(untrusted_comment_prefix)) {
        throw VerificationError("the public key is not a minisign public-key file");
    }
    const auto bytes = decoded_line(lines[1], key_bytes, "the public key");
    if (!bytes.starts_with("Ed")) throw VerificationError("the public key is not an Ed25519 key");
    // The layout is the algorithm in bytes 0 to 1, the key id in 2 to 9 and the key in 10 to 41,
    // 42 bytes in all.
    return PublicKey{.key_id = bytes_at<8>(bytes, 2), .key = bytes_at<32>(bytes, 10)};
}

Signature parse_signature(std::string_view file_text) {
    const auto lines = lines_of(file_text);
    if (lines.size() != 4 || !lines[0].starts_with(untrusted_comment_prefix) ||
        !lines[2].starts_with(trusted_comment_prefix)) {
        throw VerificationError("the signature is not a minisign signature file");
    }
    const auto bytes = decoded_line(lines[1], signature_bytes, "the signature");
    Signature signature;
    // The case of the second letter tells the kinds apart: "ED" signs a hash of the file, "Ed" the
    // file itself.
    if (bytes.starts_with("ED")) {
        signature.algorithm = Algorithm::Prehashed;
    } else if (bytes.starts_with("Ed")) {
        signature.algorithm = Algorithm::Legacy;
    } else {
        throw VerificationError("the signature uses an unknown algorithm");
    }
    signature.key_id = bytes_at<8>(bytes, 2);
    signature.signature = bytes_at<64>(bytes, 10);
    signature.trusted_comment = lines[2].substr(trusted_comment_prefix.size());
    signature.global_signature = bytes_at<64>(decoded_line(lines[3], 64, "the global signature"), 0);
    return signature;
}

void verify_file(const PublicKey& key, const Signature& signature, const std::filesystem::path& file) {
    start_sodium();
    // Compared first so that a wrong key gets a message of its own. The id is not a proof, as the
    // signature check below still decides.
    if (signature.key_id != key.key_id) {
        throw VerificationError("the signature was made with another key (key id " + key_id_text(signature.key_id) +
                                ", expected " + key_id_text(key.key_id) + ")");
    }
    if (!file_matches(key, signature, file)) throw VerificationError("the file does not match its signature");
    if (!trusted_comment_matches(key, signature)) {
        throw VerificationError("the signature's trusted comment does not match its global signature");
    }
}

}  // namespace shell::minisign
