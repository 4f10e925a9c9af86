// Whether the signed-in user owns (or administers) the current enterprise.

import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { useRole } from "../core/enterprise/useRole";

export function useIsOwner(): boolean {
  return useRole(useOptionalEnterpriseContext()?.enterprise?.id).isOwner;
}
