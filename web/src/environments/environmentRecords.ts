// The environment records other areas read: the environment, the access ladder and what
// it allows, folders, columns, tags and views.

export { environmentFromAnswer, normalizeEnvironment } from "../core/currentEnvironment/environment";
export type { Environment, EnvironmentAccess, BreadcrumbEntry } from "../core/currentEnvironment/environment";
export {
  ENVIRONMENT_ROLES,
  EnvironmentRoles,
  canonicalRole,
  compareRoles,
  reachesRole,
  roleRank,
  type EnvironmentRole,
} from "./records/environmentRole";
export { environmentPermission, sortMembers, type EnvironmentMember, type EnvironmentPermission, type MemberUser } from "./records/environmentAccess";
export { useEnvironmentPermission } from "./records/useEnvironmentPermission";
export { EnvironmentPermissionGuard, guardAllows } from "./records/environmentPermissionGuard";
export * from "./records/boardRecords";
