#pragma once
// The "fs" plug-in: file access for the page, only inside the capability set's "fs" scope
// (the home directory). Every path is resolved first (see fs_scope.hpp); bytes travel as
// Base64 (see docs/bridge.md). The work runs on the shell's workers.

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/engine/plugin.hpp"
#include "shell/engine/resource_table.hpp"
#include "shell/engine/runtime.hpp"
#include "shell/plugins/fs_scope.hpp"

namespace shell {

// What the commands work with: the scope paths are resolved in, and the table of open files.
struct FileAccess {
    FsScope scope;
    std::shared_ptr<ResourceTable> resources;
};

// The file access the commands work with, once the plug-in is set up.
using FileAccessOf = std::function<std::shared_ptr<const FileAccess>()>;

// The plug-in's commands, for the command table.
std::vector<Command> fs_commands(FileAccessOf access);

Plugin fs_plugin(std::shared_ptr<ResourceTable> resources);

}  // namespace shell
