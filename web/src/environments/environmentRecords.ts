// The environment records other areas read: the access ladder.

export {
  ENVIRONMENT_ROLES,
  EnvironmentRoles,
  canonicalRole,
  compareRoles,
  reachesRole,
  roleRank,
  type EnvironmentRole,
} from "./records/environmentRole";
