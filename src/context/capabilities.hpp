#pragma once
// The command authority built from the permission manifests and the resolved
// capability. Empty until the capability set is built in.

namespace app_context {

struct CapabilityData {};

}  // namespace app_context
