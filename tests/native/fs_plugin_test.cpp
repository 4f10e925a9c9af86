// The file-access plug-in: path resolution against the home-directory scope, and its commands,
// on a temporary home with a directory beside it that must stay untouched.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/base64.hpp"
#include "context/capabilities.hpp"
#include "shell/plugins/fs_plugin.hpp"
#include "test_kit.hpp"

namespace {

using test_kit::Answer;
using test_kit::json;
using shell::FinalLink;
namespace fs = std::filesystem;

// Members are initialised in the order they are declared, and the later ones are built from the
// earlier ones: home from directory, scope from home, access from scope and resources. Moving one
// up would make it read a member that does not exist yet. The constructor body runs after all of
// them, so scope and plugin already exist when the directories and links are made on disk.
class FsPluginTest : public ::testing::Test {
protected:
    FsPluginTest() {
        fs::create_directories(home / "Downloads");
        // A sibling of home, so "$HOME/../outside" names a directory that really exists. A refusal
        // there cannot be mistaken for a missing file.
        fs::create_directories(outside);
        std::ofstream(outside / "secret.txt") << "secret";
        fs::create_symlink(outside, home / "link-out");                    // a directory outside
        fs::create_symlink(outside / "secret.txt", home / "secret-link");  // a file outside
        fs::create_symlink(outside / "new.txt", home / "dangling-out");    // nothing yet, outside
    }

    // Stands in for the table of numbered base directories. Number 7 gives downloads and any other
    // number gives nullopt, which is how the tests reach the "unknown base directory" error with
    // 99. The lambda holds its own copy of the path, so it stays valid after this function
    // returns.
    static shell::FsScope::BaseDirectories base_directories(fs::path downloads) {
        return [downloads](std::uint64_t number) -> std::optional<fs::path> {
            if (number == 7) return downloads;
            return std::nullopt;
        };
    }

    // Returns the whole answer, value or error, for tests that expect a refusal. Calls that must
    // succeed go through value_of() instead.
    Answer call(const std::string& command, const json& args) {
        return test_kit::call(plugin, command, args);
    }

    // A failed call is reported here with its command, arguments and error, and the test goes on
    // with the text "no value". The caller's comparison then fails as well, rather than an empty
    // optional being read.
    json value_of(const std::string& command, const json& args) {
        const auto answer = call(command, args);
        EXPECT_TRUE(answer.value) << command << " " << args << ": " << answer;
        return answer.value.value_or(json("no value"));
    }

    // Has to stay the first member, because home and outside are computed from its path.
    test_kit::TemporaryDirectory directory;
    fs::path home = directory.path() / "home";
    fs::path outside = directory.path() / "outside";
    app_context::CapabilityData capabilities = app_context::make_capability_data();
    shell::FsScope scope{capabilities, home, base_directories(home / "Downloads")};
    // Shared with access below, so a test can close a resource id directly in the table and then
    // see what the commands make of it.
    std::shared_ptr<shell::ResourceTable> resources = std::make_shared<shell::ResourceTable>();
    std::shared_ptr<const shell::FileAccess> access =
        std::make_shared<const shell::FileAccess>(shell::FileAccess{scope, resources});
    // The lambda captures this and reads access when it is called, so the plug-in must not outlive
    // the fixture. As a member it cannot.
    const shell::Plugin plugin = test_kit::plugin_of("fs", shell::fs_commands([this] { return access; }));
};

TEST_F(FsPluginTest, TheTableHoldsExactlyTheGrantedCommands) {
    // Builds the table through fs_plugin() rather than using the fixture's own plugin. The
    // comparison goes both ways: a command without a grant fails, and so does a grant without a
    // command.
    EXPECT_EQ(test_kit::command_names(shell::fs_plugin(resources)), test_kit::granted_names("fs"));
}

TEST_F(FsPluginTest, PathsResolveInsideTheHomeDirectory) {
    struct Case {
        std::string path;
        std::optional<std::uint64_t> base;
        // Decides what happens to a link in the last component: Follow resolves it to its target,
        // Keep returns the path of the link itself.
        FinalLink link;
        fs::path resolved;
    };
    // Neither x nor Downloads/new exists, so these cases also show that resolving does not need
    // the path to be there. "x/.." cancels out, and "./" and the trailing slash disappear. With
    // Keep, secret-link resolves to its own place in the home although its target lies outside.
    const Case cases[] = {
        {(home / "a.txt").string(), {}, FinalLink::Follow, home / "a.txt"},
        {"$HOME", {}, FinalLink::Follow, home},
        {"$HOME/x/../a.txt", {}, FinalLink::Follow, home / "a.txt"},
        {(home / "Downloads/./new/").string(), {}, FinalLink::Follow, home / "Downloads/new"},
        {"report.pdf", 7, FinalLink::Follow, home / "Downloads/report.pdf"},
        {"$HOME/secret-link", {}, FinalLink::Keep, home / "secret-link"},
    };
    for (const auto& [path, base, link, resolved] : cases) EXPECT_EQ(scope.resolve(path, base, link), resolved) << path;
    // As the kernel walks it: ".." after a link is the parent of the link's target.
    EXPECT_EQ(shell::resolve_path(home / "link-out/..", FinalLink::Follow), directory.path());
}

TEST_F(FsPluginTest, PathsLeadingOutOfTheScopeAreRefused) {
    struct Case {
        std::string path;
        std::optional<std::uint64_t> base;
        FinalLink link;
        // A fragment that the message must contain, not the whole message.
        std::string error;
    };
    const std::string outside_scope = "is outside the file-access scope, the home directory";
    // Keep spares only the last component, so link-out in the middle of a path is still followed
    // and refused. "link-out/../home/../outside" walks outside, its parent, home, the parent again
    // and ends in outside. From base 7, "../../outside" climbs from Downloads past home.
    // "$HOMEWORK" shows that a variable name is matched whole, not by its prefix. The NUL is added
    // to a std::string because a plain literal would be cut off there.
    const Case cases[] = {
        {"$HOME/../outside/secret.txt", {}, FinalLink::Follow, outside_scope},
        {(home / "Downloads/../../outside").string(), {}, FinalLink::Follow, outside_scope},
        {"$HOME/link-out/secret.txt", {}, FinalLink::Keep, outside_scope},
        {"$HOME/link-out/../home/../outside", {}, FinalLink::Follow, outside_scope},
        {"$HOME/secret-link", {}, FinalLink::Follow, outside_scope},
        {"$HOME/dangling-out", {}, FinalLink::Follow, outside_scope},
        {"/etc/passwd", {}, FinalLink::Follow, outside_scope},
        {"/", {}, FinalLink::Follow, outside_scope},
        {"../../outside", 7, FinalLink::Follow, outside_scope},
        {std::string("$HOME/a") + '\0' + "/../../etc", {}, FinalLink::Follow, "the path contains a NUL byte"},
        {"", {}, FinalLink::Follow, "the path is empty"},
        {"a.txt", {}, FinalLink::Follow, "is not absolute"},
        {"$HOMEWORK/a.txt", {}, FinalLink::Follow, "unknown variable"},
        {"$APPDATA/a.txt", {}, FinalLink::Follow, "unknown variable"},
        {"a.txt", 99, FinalLink::Follow, "unknown base directory 99"},
        {"/etc/passwd", 7, FinalLink::Follow, "must be relative to the base directory 7"},
    };
    for (const auto& [path, base, link, error] : cases) {
        // Only PathError is caught. Another exception type leaves the loop and fails the test, so
        // the kind of error is checked along with its text.
        try {
            const auto resolved = scope.resolve(path, base, link);
            // Reached only when resolve() did not throw. ADD_FAILURE lets the remaining cases run.
            ADD_FAILURE() << path << " resolved to " << resolved;
        } catch (const shell::PathError& refused) {
            EXPECT_NE(std::string(refused.what()).find(error), std::string::npos) << path << ": " << refused.what();
        }
    }
}

TEST_F(FsPluginTest, SymbolicLinkLoopsEndWithAnError) {
    // The target loop-b does not exist yet at this point, which is fine because creating a
    // symbolic link does not look at its target.
    fs::create_symlink(home / "loop-b", home / "loop-a");
    fs::create_symlink(home / "loop-a", home / "loop-b");
    // The loop sits in the middle of the path, where links are followed whatever FinalLink says.
    // Without a bound on the links followed, this call would never return.
    EXPECT_THROW((void)scope.resolve("$HOME/loop-a/x", {}, FinalLink::Follow), shell::PathError);
}

TEST_F(FsPluginTest, FilesAreWrittenAndReadBackAsBase64) {
    // The length is given because the first byte is NUL: built from the pointer alone, the string
    // would be empty. It counts 4 raw bytes, a space, "rel", the 2 bytes of "á" and "torio", which
    // makes 15.
    const std::string bytes{"\x00\x01\xfe\xff rel\xc3\xa1torio", 15};
    const auto file = (home / "Downloads/relatório.pdf").string();
    EXPECT_EQ(value_of("write_file", {{"path", file}, {"data", base::encode_base64(bytes)}}), json(nullptr));
    EXPECT_EQ(value_of("read_file", {{"path", file}}), json(base::encode_base64(bytes)));
    // The data may also be a list of byte values: 104 and 105 are "hi". With append the earlier
    // bytes stay and these two follow them.
    EXPECT_EQ(value_of("write_file", {{"path", file}, {"data", {104, 105}}, {"options", {{"append", true}}}}),
              json(nullptr));
    EXPECT_EQ(test_kit::read_text(file), bytes + "hi");
    // Here data is the text itself, not Base64.
    EXPECT_EQ(value_of("write_text_file", {{"path", "$HOME/note.txt"}, {"data", "olá"}}), json(nullptr));
    EXPECT_EQ(test_kit::read_text(home / "note.txt"), "olá");
    // A relative path is accepted because baseDir 7 anchors it, so the file lands in Downloads.
    EXPECT_EQ(value_of("write_text_file", {{"path", "list.csv"}, {"data", "a,b"}, {"options", {{"baseDir", 7}}}}),
              json(nullptr));
    EXPECT_EQ(test_kit::read_text(home / "Downloads/list.csv"), "a,b");
}

TEST_F(FsPluginTest, WriteOptionsDecideAboutExistingAndMissingFiles) {
    std::ofstream(home / "kept.txt") << "old";
    // createNew insists on making the file itself, so an existing one is an error. The check after
    // it shows that the old content was not emptied before the refusal.
    EXPECT_NE(call("write_file", {{"path", "$HOME/kept.txt"}, {"data", "bmV3"}, {"options", {{"createNew", true}}}})
                  .error.find("File exists"),
              std::string::npos);
    EXPECT_EQ(test_kit::read_text(home / "kept.txt"), "old");
    // With create set to false only an existing file may be written, and the failed attempt must
    // not leave an empty file behind.
    EXPECT_NE(call("write_file", {{"path", "$HOME/missing.txt"}, {"data", ""}, {"options", {{"create", false}}}})
                  .error.find("No such file"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(home / "missing.txt"));
}

TEST_F(FsPluginTest, DirectoriesAndMetadata) {
    EXPECT_EQ(value_of("mkdir", {{"path", "$HOME/a/b/c"}, {"options", {{"recursive", true}}}}), json(nullptr));
    EXPECT_FALSE(call("mkdir", {{"path", "$HOME/a/b/c"}}).value);  // exists already
    EXPECT_FALSE(call("mkdir", {{"path", "$HOME/x/y"}}).value);    // no parent
    std::ofstream(home / "a/b/one.txt") << "12345";
    std::ofstream(home / "a/b/c/two.txt") << "678";
    // The size of a directory is the sum of the files below it at every depth: 5 bytes in a/b plus
    // 3 in a/b/c. The directories themselves add nothing.
    EXPECT_EQ(value_of("size", {{"path", "$HOME/a"}}), json(8));
    EXPECT_EQ(value_of("size", {{"path", "$HOME/a/b/one.txt"}}), json(5));
    EXPECT_EQ(value_of("exists", {{"path", "$HOME/a/b/one.txt"}}), json(true));
    // A missing path inside the scope is a plain false. Asking about a path outside it is an
    // error, as CommandsNeverReachOutsideTheScope checks.
    EXPECT_EQ(value_of("exists", {{"path", "$HOME/a/nothing"}}), json(false));

    // The target is relative and is therefore looked up from the link's own directory, a/b.
    fs::create_symlink("one.txt", home / "a/b/alias");
    const auto listed = value_of("read_dir", {{"path", "$HOME/a/b"}});
    // JSON arrays compare element by element, so this also fixes the order by name. Entries are
    // described without following links: alias counts as a symlink and not as a file, though it
    // leads to one.
    EXPECT_EQ(listed, json::parse(R"([
        {"name": "alias", "isDirectory": false, "isFile": false, "isSymlink": true},
        {"name": "c", "isDirectory": true, "isFile": false, "isSymlink": false},
        {"name": "one.txt", "isDirectory": false, "isFile": true, "isSymlink": false}])"));

    // stat follows alias and reports the 5 bytes of one.txt, while lstat below describes the link
    // itself.
    const auto info = value_of("stat", {{"path", "$HOME/a/b/alias"}});
    EXPECT_EQ(info["isFile"], true);
    EXPECT_EQ(info["size"], 5);
    EXPECT_EQ(value_of("lstat", {{"path", "$HOME/a/b/alias"}})["isSymlink"], true);
    // The bound shows that mtime is in milliseconds; a present-day value in seconds is around a
    // thousand times smaller and would fail.
    EXPECT_GT(info["mtime"].get<std::int64_t>(), 1'600'000'000'000);

    EXPECT_FALSE(call("remove", {{"path", "$HOME/a"}}).value);  // not empty
    EXPECT_EQ(value_of("remove", {{"path", "$HOME/a"}, {"options", {{"recursive", true}}}}), json(nullptr));
    EXPECT_FALSE(fs::exists(home / "a"));
}

TEST_F(FsPluginTest, CopyRenameAndTruncate) {
    std::ofstream(home / "from.txt") << "content";
    EXPECT_EQ(value_of("copy_file", {{"fromPath", "$HOME/from.txt"}, {"toPath", "$HOME/copy.txt"}}), json(nullptr));
    EXPECT_EQ(value_of("rename", {{"oldPath", "$HOME/copy.txt"}, {"newPath", "$HOME/Downloads/moved.txt"}}),
              json(nullptr));
    // A len of 4 leaves "cont" of "content". Further down, the call without len empties the file.
    EXPECT_EQ(value_of("truncate", {{"path", "$HOME/Downloads/moved.txt"}, {"len", 4}}), json(nullptr));
    EXPECT_EQ(test_kit::read_text(home / "Downloads/moved.txt"), "cont");
    EXPECT_EQ(value_of("truncate", {{"path", "$HOME/from.txt"}}), json(nullptr));
    EXPECT_EQ(fs::file_size(home / "from.txt"), 0u);
}

TEST_F(FsPluginTest, CreatedFileIsWrittenThroughItsResourceId) {
    const auto rid = value_of("create", {{"path", "$HOME/made.bin"}});
    // An assertion that stops the test, since every later step needs a usable id.
    ASSERT_TRUE(rid.is_number_unsigned());
    // write answers with the number of bytes it wrote. The file stays open between calls and the
    // second write continues where the first ended, so fstat sees 3 + 2 = 5 bytes.
    EXPECT_EQ(value_of("write", {{"rid", rid}, {"data", {1, 2, 3}}}), json(3));
    EXPECT_EQ(value_of("write", {{"rid", rid}, {"data", "BAU="}}), json(2));
    EXPECT_EQ(value_of("fstat", {{"rid", rid}})["size"], 5);
    EXPECT_EQ(value_of("ftruncate", {{"rid", rid}, {"len", 1}}), json(nullptr));
    EXPECT_EQ(test_kit::read_text(home / "made.bin"), std::string("\x01", 1));
    // Closes the file through the shared table, without a command. The id is then unknown to the
    // plug-in, and writing to it must give an error that names the id.
    ASSERT_TRUE(resources->close(rid.get<shell::ResourceId>()));
    EXPECT_EQ(call("write", {{"rid", rid}, {"data", "AA=="}}).error,
              "no open file has the resource id " + std::to_string(rid.get<shell::ResourceId>()));
}

TEST_F(FsPluginTest, CommandsNeverReachOutsideTheScope) {
    const std::string out = (outside / "new.txt").string();
    struct Case {
        std::string command;
        json args;
    };
    // Commands with two paths are tried with the bad one on either side. Copying from Downloads
    // and renaming secret-link start from something inside the home, so those refusals have to
    // come from the destination.
    const Case cases[] = {
        {"read_file", {{"path", "$HOME/secret-link"}}},
        {"read_file", {{"path", "$HOME/link-out/secret.txt"}}},
        {"read_file", {{"path", "$HOME/../outside/secret.txt"}}},
        {"write_file", {{"path", "$HOME/dangling-out"}, {"data", "eA=="}}},
        {"write_text_file", {{"path", "$HOME/link-out/new.txt"}, {"data", "x"}}},
        {"write_file", {{"path", out}, {"data", "eA=="}}},
        {"create", {{"path", "$HOME/dangling-out"}}},
        {"mkdir", {{"path", "$HOME/link-out/dir"}, {"options", {{"recursive", true}}}}},
        {"copy_file", {{"fromPath", "$HOME/secret-link"}, {"toPath", "$HOME/stolen.txt"}}},
        {"copy_file", {{"fromPath", "$HOME/Downloads"}, {"toPath", "$HOME/dangling-out"}}},
        {"rename", {{"oldPath", "$HOME/link-out/secret.txt"}, {"newPath", "$HOME/stolen.txt"}}},
        {"rename", {{"oldPath", "$HOME/secret-link"}, {"newPath", out}}},
        {"remove", {{"path", "$HOME/link-out/secret.txt"}}},
        {"remove", {{"path", "$HOME/.."}, {"options", {{"recursive", true}}}}},
        {"truncate", {{"path", "$HOME/secret-link"}}},
        {"exists", {{"path", "/etc/passwd"}}},
        {"stat", {{"path", "$HOME/secret-link"}}},
        {"read_dir", {{"path", "$HOME/link-out"}}},
        {"size", {{"path", "$HOME/link-out"}}},
    };
    for (const auto& [command, args] : cases) {
        const auto answer = call(command, args);
        EXPECT_FALSE(answer.value) << command << " " << args;
        // The wording matters: an ordinary failure, such as a missing file, would also leave value
        // empty without proving that the scope stopped the command.
        EXPECT_NE(answer.error.find("forbidden path"), std::string::npos) << command << " " << args << ": " << answer;
    }
    EXPECT_EQ(test_kit::read_text(outside / "secret.txt"), "secret");
    // Exactly one entry, secret.txt, may be left, so neither new.txt nor dir was created outside.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(home / "stolen.txt"));

    // Acting on the link itself stays inside: removing it leaves its target.
    EXPECT_EQ(value_of("remove", {{"path", "$HOME/secret-link"}}), json(nullptr));
    EXPECT_TRUE(fs::exists(outside / "secret.txt"));
}

TEST_F(FsPluginTest, BadArgumentsAreRefusedAndFifosAreNotRead) {
    // Opening a FIFO for reading normally blocks until a writer comes. The command has to notice
    // the file type, or this test would hang.
    ASSERT_EQ(::mkfifo((home / "pipe").c_str(), 0600), 0);
    EXPECT_NE(call("read_file", {{"path", "$HOME/pipe"}}).error.find("is not a regular file"), std::string::npos);
    struct Case {
        std::string command;
        json args;
        std::string error;
    };
    const std::string bytes_error = "expected Base64 text or a list of bytes";
    // 256 and -1 lie just outside the range of a byte, 0 to 255. For a nested option the message
    // gives the full name, such as `options.baseDir`, so the caller can tell which argument was
    // wrong.
    const Case cases[] = {
        {"write_file", {{"path", "$HOME/x"}, {"data", "not base64!"}}, bytes_error},
        {"write_file", {{"path", "$HOME/x"}, {"data", {1, 256}}}, bytes_error},
        {"write_file", {{"path", "$HOME/x"}, {"data", {1, -1}}}, bytes_error},
        {"write_file", {{"path", "$HOME/x"}, {"data", 7}}, bytes_error},
        {"write_text_file", {{"path", "$HOME/x"}, {"data", {1}}}, "`data` for command `plugin:fs|write_text_file`: expected a string"},
        {"read_file", {{"path", 7}}, "`path` for command `plugin:fs|read_file`: expected a string"},
        {"read_file", {{"path", "$HOME/x"}, {"options", {{"baseDir", "home"}}}}, "`options.baseDir`"},
        {"mkdir", {{"path", "$HOME/x"}, {"options", {{"recursive", 1}}}}, "`options.recursive`"},
        {"truncate", {{"path", "$HOME/x"}, {"len", 1.5}}, "`len`"},
        {"write", {{"data", "AA=="}}, "`rid`"},
    };
    for (const auto& [command, args, error] : cases) {
        const auto answer = call(command, args);
        EXPECT_NE(answer.error.find(error), std::string::npos) << command << " " << args << ": " << answer;
    }
    // All file cases use the same name, so one check shows that bad arguments are refused before
    // anything is created.
    EXPECT_FALSE(fs::exists(home / "x"));
}

}  // namespace
