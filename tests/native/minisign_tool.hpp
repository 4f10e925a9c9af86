#pragma once
// Keys and signatures made by the minisign tool itself, for tests of our verifier.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <stdlib.h>

#include "base/base64.hpp"

namespace test_support {

inline std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_text(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

inline std::string base64(const std::string& bytes) { return base::encode_base64(bytes); }

inline void run_tool(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1 </dev/null").c_str()) != 0) {
        throw std::runtime_error("failed: " + command);
    }
}

// A key pair without a password, in dir as NAME.pub and NAME.key.
struct MinisignKey {
    std::filesystem::path public_file;
    std::filesystem::path secret_file;

    static MinisignKey generate(const std::filesystem::path& dir, const std::string& name) {
        MinisignKey key{dir / (name + ".pub"), dir / (name + ".key")};
        run_tool("minisign -G -W -f -p '" + key.public_file.string() + "' -s '" + key.secret_file.string() + "'");
        return key;
    }

    std::string public_text() const { return read_text(public_file); }

    // The text of the signature file; prehashed unless legacy.
    std::string sign(const std::filesystem::path& file, bool legacy = false,
                     const std::string& trusted_comment = "timestamp:1700000000\tfile:package") const {
        const auto signature_file = file.string() + ".minisig";
        run_tool("minisign -S " + std::string(legacy ? "-l " : "") + "-s '" + secret_file.string() + "' -m '" +
                 file.string() + "' -x '" + signature_file + "' -t '" + trusted_comment + "'");
        return read_text(signature_file);
    }
};

}  // namespace test_support
