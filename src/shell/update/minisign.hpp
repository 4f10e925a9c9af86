#pragma once
// Minisign public keys and signatures: parsing their file texts and checking a file
// against them (Ed25519 over the file, or over its BLAKE2b-512 hash; then the
// global signature over the signature and its trusted comment).

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace shell::minisign {

class VerificationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
    KeyId key_id{};
    std::array<std::uint8_t, 32> key{};
};

enum class Algorithm {
    Legacy,     // "Ed": Ed25519 over the whole file
    Prehashed,  // "ED": Ed25519 over the file's BLAKE2b-512 hash
};

struct Signature {
    Algorithm algorithm{};
    KeyId key_id{};
    std::array<std::uint8_t, 64> signature{};
    std::string trusted_comment;
    std::array<std::uint8_t, 64> global_signature{};
};

// Both throw VerificationError when the text is not such a file.
PublicKey parse_public_key(std::string_view file_text);
Signature parse_signature(std::string_view file_text);

// Decodes standard Base64; throws VerificationError on anything else.
std::string decode_base64(std::string_view text);

// The key id as minisign prints it: upper-case hexadecimal, without leading zeros.
std::string key_id_text(const KeyId& key_id);

// Throws VerificationError when the file does not carry a valid signature by the key.
void verify_file(const PublicKey& key, const Signature& signature, const std::filesystem::path& file);

}  // namespace shell::minisign
