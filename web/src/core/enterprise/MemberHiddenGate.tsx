// Hides controls from members of the current enterprise; shows nothing until the role is known.

import type { ReactNode } from "react";
import { useOptionalEnterpriseContext } from "./enterpriseContext";
import { roleNameOf, useRole } from "./useRole";

export function MemberHiddenGate({ children }: { children: ReactNode }) {
  const enterprise = useOptionalEnterpriseContext()?.enterprise ?? null;
  const { isLoading, role, isMember } = useRole(enterprise?.id);
  if (!enterprise || isLoading || roleNameOf(role) === "" || isMember) return null;
  return children;
}
