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

class FileAccess : public std::enable_shared_from_this<FileAccess> {
public:
    // Create with std::make_shared: running commands hold it.
    FileAccess(FsScope scope, std::shared_ptr<ResourceTable> resources);

    // Answers one of the plug-in's commands; they run on a worker.
    nlohmann::json run(const std::string& command, const CommandCall& call) const;

private:

    const FsScope scope_;
    const std::shared_ptr<ResourceTable> resources_;
};

Plugin fs_plugin(std::shared_ptr<ResourceTable> resources);

}  // namespace shell
