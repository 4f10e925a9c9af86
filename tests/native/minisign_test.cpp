// Minisign verification against keys and signatures made by the minisign tool.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "minisign_tool.hpp"
#include "settings.hpp"
#include "shell/update/minisign.hpp"
#include "test_kit.hpp"

namespace {

namespace minisign = shell::minisign;
using test_support::MinisignKey;
using test_support::read_text;
using test_support::write_text;

// Splits at newlines without keeping them. A final newline adds no empty element, so the four
// lines of a signature file become indexes 0 to 3, and empty text gives an empty vector.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Ends the last line with a newline too, so joined(lines_of(text)) gives back a text that itself
// ends in one.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The signature with its key id replaced by the one in the public-key file.
std::string with_key_id_of(const std::string& signature_text, const std::string& public_key_text) {
    auto lines = lines_of(signature_text);
    auto signature = minisign::decode_base64(lines[1]);
    const auto key = minisign::decode_base64(lines_of(public_key_text)[1]);
    // Bytes 0 and 1 of the decoded line name the algorithm and bytes 2 to 9 are the key id.
    // Overwriting just the id leaves the other key's signature bytes in place, so the key id
    // matches and the signature check itself has to refuse.
    signature.replace(2, 8, key.substr(2, 8));
    lines[1] = test_support::base64(signature);
    return joined(lines);
}

// Keys and package are static because running the tool is shared by the whole suite. Tests must
// leave package_ unchanged; the one that needs different bytes writes a copy.
class MinisignTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The directory has to exist first, since the key files and the package are written into
        // it.
        dir_ = std::make_unique<test_kit::TemporaryDirectory>();
        trusted_ = MinisignKey::generate(dir_->path(), "trusted");
        other_ = MinisignKey::generate(dir_->path(), "other");
        package_ = dir_->path() / "package";
        write_text(package_, std::string(100'000, 'p') + "end");
    }
    static void TearDownTestSuite() { dir_.reset(); }

    static minisign::PublicKey trusted_key() { return minisign::parse_public_key(trusted_.public_text()); }

    // Parsing and verifying both report failure by throwing, so a normal return means that the
    // signature was accepted.
    static void verify(const std::string& signature_text, const std::filesystem::path& file) {
        minisign::verify_file(trusted_key(), minisign::parse_signature(signature_text), file);
    }

    static inline std::unique_ptr<test_kit::TemporaryDirectory> dir_;
    static inline MinisignKey trusted_;
    static inline MinisignKey other_;
    static inline std::filesystem::path package_;
};

TEST_F(MinisignTest, AcceptsPrehashedAndLegacySignaturesOfTheTool) {
    EXPECT_NO_THROW(verify(trusted_.sign(package_), package_));
    const auto legacy = trusted_.sign(package_, true);
    // Shows that the tool really produced the old format; otherwise the next check could repeat
    // the prehashed case unnoticed.
    EXPECT_EQ(minisign::parse_signature(legacy).algorithm, minisign::Algorithm::Legacy);
    EXPECT_NO_THROW(verify(legacy, package_));
}

TEST_F(MinisignTest, RefusesWrongFilesKeysAndComments) {
    const auto tampered = dir_->path() / "tampered";
    auto bytes = read_text(package_);
    // Flips the lowest bit of one byte, turning a 'p' (0x70) into 'q' (0x71), so the length stays
    // the same and the content alone differs.
    bytes[5000] ^= 1;
    write_text(tampered, bytes);

    struct Case {
        const char* name;
        // A function, so that the signature is made inside the loop, under the trace that names
        // the case.
        std::function<std::string()> signature;
        std::filesystem::path file;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"tampered file", [] { return trusted_.sign(package_); }, tampered, "does not match its signature"},
        {"tampered file, legacy", [] { return trusted_.sign(package_, true); }, tampered,
         "does not match its signature"},
        {"another key", [] { return other_.sign(package_); }, package_, "another key"},
        {"another key under our key id", [] { return with_key_id_of(other_.sign(package_), trusted_.public_text()); },
         package_, "does not match its signature"},
        {"changed trusted comment",
         [] {
             auto lines = lines_of(trusted_.sign(package_));
             // One digit differs from the default comment that sign() passes to the tool. The
             // file's own signature still fits, so the global signature, which covers the trusted
             // comment, must catch the change.
             lines[2] = "trusted comment: timestamp:1700000001\tfile:package";
             return joined(lines);
         },
         package_, "trusted comment"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            verify(c.signature(), c.file);
            ADD_FAILURE() << "accepted";
        } catch (const minisign::VerificationError& error) {
            // The expected fragment tells which check refused; an exception from an earlier check
            // would carry another message and fail here.
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

TEST_F(MinisignTest, RefusesMalformedSignatureFiles) {
    const auto good = lines_of(trusted_.sign(package_));
    // Works on a fresh copy of the good lines, so each case has a single wrong line.
    const auto replaced = [&](std::size_t index, const std::string& line) {
        auto lines = good;
        lines[index] = line;
        return joined(lines);
    };
    auto unknown_algorithm = minisign::decode_base64(good[1]);
    // Swaps two bytes for two others: the length and the rest stay valid, and the algorithm is the
    // one thing left to refuse.
    unknown_algorithm.replace(0, 2, "Xy");
    const std::vector<std::string> malformed = {
        "",
        joined({good[0], good[1], good[2]}),
        replaced(0, "comment: missing its prefix"),
        replaced(1, "not base64!"),
        replaced(1, test_support::base64("too short")),
        replaced(1, test_support::base64(unknown_algorithm)),
        replaced(2, "untrusted comment: in the place of the trusted one"),
        replaced(3, test_support::base64("short global signature")),
    };
    for (const auto& text : malformed) {
        EXPECT_THROW(minisign::parse_signature(text), minisign::VerificationError) << text;
    }
}

TEST_F(MinisignTest, ReadsPublicKeysWithTheirKeyIds) {
    // The tool names the key id in the comment line.
    const auto text = trusted_.public_text();
    const auto comment = lines_of(text)[0];
    EXPECT_EQ(comment, "untrusted comment: minisign public key " + minisign::key_id_text(trusted_key().key_id));

    // The build's own key, as the configuration record carries it.
    const auto built_in_text = minisign::decode_base64(app_context::settings::update_pubkey);
    const auto built_in = minisign::parse_public_key(built_in_text);
    // The setting holds the whole key file as base64, so one decoding gives the comment line and a
    // key line that is itself base64. The id in the comment must agree with the id inside the key.
    EXPECT_EQ(lines_of(built_in_text)[0],
              "untrusted comment: minisign public key " + minisign::key_id_text(built_in.key_id));

    // A key line without its comment line is refused, and so is a key line that is valid base64
    // but far too short: four characters with padding hold two bytes, less than the 8-byte key id.
    EXPECT_THROW(minisign::parse_public_key(lines_of(text)[1]), minisign::VerificationError);
    EXPECT_THROW(minisign::parse_public_key(lines_of(text)[0] + "\nRWQ=\n"), minisign::VerificationError);
}

}  // namespace
