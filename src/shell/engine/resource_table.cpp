/*
 * Hands out numeric ids for shared resources and looks them up or drops them under one mutex.
 */
#include "shell/engine/resource_table.hpp"

namespace shell {

ResourceId ResourceTable::add(std::shared_ptr<Resource> resource) {
    std::lock_guard lock(mutex_);
    // Ids count up from 1 and are not reused, so a closed id cannot name a later resource.
    const auto id = next_id_++;
    resources_.emplace(id, std::move(resource));
    return id;
}

bool ResourceTable::close(ResourceId id) {
    // Declared before the lock, so destroyed after it: a resource's destructor may use the table
    // without deadlock.
    std::shared_ptr<Resource> closed;  // released outside the lock
    std::lock_guard lock(mutex_);
    const auto entry = resources_.find(id);
    if (entry == resources_.end()) return false;
    closed = std::move(entry->second);
    resources_.erase(entry);
    return true;
}

std::shared_ptr<Resource> ResourceTable::find(ResourceId id) const {
    std::lock_guard lock(mutex_);
    const auto entry = resources_.find(id);
    return entry != resources_.end() ? entry->second : nullptr;
}

}  // namespace shell
