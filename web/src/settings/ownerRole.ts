// Whether the signed-in user owns (or administers) the current enterprise.

import { useOptionalEnterpriseContext } from "../core/enterpriseContext";
import { useRole } from "../core/routes/useRole";

export function useIsOwner(): boolean {
  return useRole(useOptionalEnterpriseContext()?.enterprise?.id).isOwner;
}
