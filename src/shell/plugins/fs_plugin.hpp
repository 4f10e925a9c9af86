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
    // Create with std::make_shared: running commands hold it. The workers must outlive it.
    FileAccess(FsScope scope, std::shared_ptr<ResourceTable> resources, WorkerPool& workers);

    // Answers the plug-in's commands from a worker; false for others.
    bool command(CommandCall& call, std::string_view command);

private:
    nlohmann::json run(const std::string& command, const CommandCall& call) const;

    const FsScope scope_;
    const std::shared_ptr<ResourceTable> resources_;
    WorkerPool& workers_;
};

Plugin fs_plugin(std::shared_ptr<ResourceTable> resources);

}  // namespace shell
