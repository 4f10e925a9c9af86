// The current user's access to the selected environment, and the order of member lists.

import type { Environment } from "../../core/currentEnvironment/environment";
import { compareRoles, reachesRole, type EnvironmentRole } from "./environmentRole";

export interface MemberUser {
  id: number;
  name: string;
  email?: string;
  photo?: string | null;
  color?: string | null;
  letter?: string | null;
}

/** One entry of GET /permission-environment/see-permissions/{id}; one without `user` is ignored. */
export interface EnvironmentMember {
  role_environment: string;
  user?: MemberUser | null;
  [field: string]: unknown;
}

export interface EnvironmentPermission {
  role: string | null;
  canManageEnvironment: boolean;
  hasMinPermission: (level: EnvironmentRole) => boolean;
  hasPermission: (level: EnvironmentRole) => boolean;
}

/** What the environment's access record allows; without one nothing above view is reached. */
export function environmentPermission(environment: Environment | null | undefined): EnvironmentPermission {
  const access = environment?.user_permission;
  const role = access ? (access.role_environment ?? null) : null;
  const hasMinPermission = (level: EnvironmentRole) => Boolean(access) && reachesRole(role, level);
  return {
    role,
    canManageEnvironment: hasMinPermission("owner"),
    hasMinPermission,
    hasPermission: (level) => Boolean(access) && role === level,
  };
}

const collator = new Intl.Collator("pt-BR", { sensitivity: "base" });

/** The members that carry a user, by level from owner down, then by name (case and accents ignored). */
export function sortMembers<T extends EnvironmentMember>(members: readonly T[]): (T & { user: MemberUser })[] {
  return members
    .filter((member): member is T & { user: MemberUser } => Boolean(member.user))
    .sort((a, b) => compareRoles(a.role_environment, b.role_environment) || collator.compare(a.user.name ?? "", b.user.name ?? ""));
}
