// Hides controls from members of the current enterprise; shows nothing until the role is known.

import type { ReactNode } from "react";
import { useOptionalEnterpriseContext } from "./enterpriseContext";
import { roleNameOf, useRole } from "./useRole";

/** Whether the controls are hidden: no enterprise, a role not known yet, or a member. */
export function useHiddenFromMember(): boolean {
  const enterprise = useOptionalEnterpriseContext()?.enterprise ?? null;
  const { isLoading, role, isMember } = useRole(enterprise?.id);
  return !enterprise || isLoading || roleNameOf(role) === "" || isMember;
}

export function MemberHiddenGate({ children }: { children: ReactNode }) {
  return useHiddenFromMember() ? null : children;
}
