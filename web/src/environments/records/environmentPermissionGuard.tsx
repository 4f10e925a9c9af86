// Shows its children when the user's access to the selected environment allows them.

import type { ReactNode } from "react";
import type { EnvironmentPermission } from "./environmentAccess";
import type { EnvironmentRole } from "./environmentRole";
import { useEnvironmentPermission } from "./useEnvironmentPermission";

export interface GuardRule {
  allowedPermissions?: readonly EnvironmentRole[];
  minPermission?: EnvironmentRole;
}

/** One rule, never a union: the exact levels when given, else the minimum when given, else complete_access. */
export function guardAllows(permission: EnvironmentPermission, { allowedPermissions, minPermission }: GuardRule): boolean {
  if (allowedPermissions) return allowedPermissions.some((level) => permission.hasPermission(level));
  return permission.hasMinPermission(minPermission ?? "complete_access");
}

interface EnvironmentPermissionGuardProps extends GuardRule {
  children: ReactNode;
  fallback?: ReactNode;
}

export function EnvironmentPermissionGuard({ children, fallback = null, ...rule }: EnvironmentPermissionGuardProps) {
  return guardAllows(useEnvironmentPermission(), rule) ? children : fallback;
}
