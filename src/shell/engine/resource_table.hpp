#pragma once
// Objects the page holds by a numeric resource id (loaded stores, open files), shared by the
// plug-ins that hand them out and closed by "plugin:resources|close". Safe from every thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace shell {

using ResourceId = std::uint64_t;

struct Resource {
    virtual ~Resource() = default;
};

class ResourceTable {
public:
    ResourceId add(std::shared_ptr<Resource> resource);

    // The resource when the id names one of type T; null otherwise.
    template <class T>
    std::shared_ptr<T> get(ResourceId id) const {
        return std::dynamic_pointer_cast<T>(find(id));
    }

    // False when there was no such resource. Users that still hold it keep it alive.
    bool close(ResourceId id);

private:
    std::shared_ptr<Resource> find(ResourceId id) const;

    mutable std::mutex mutex_;
    std::map<ResourceId, std::shared_ptr<Resource>> resources_;
    ResourceId next_id_ = 1;
};

}  // namespace shell
