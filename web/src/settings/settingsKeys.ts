// Query keys of the enterprise, member, invitation and plan data. Leaving out the
// trailing part gives the prefix that matches every variant.

import { queryKey, queryKeys, type KeyId } from "../core/query/queryKeys";

export const settingsKeys = {
  /** The user's memberships (GET /user/access/enterprise/{user id}). */
  enterprises: queryKeys.enterprises,
  enterpriseMembers: (enterpriseId?: KeyId) => queryKey("enterprise-members", [enterpriseId]),
  allEnterprises: () => ["all-enterprises"],
  allEnterprisesInfinite: (filters?: unknown) => (filters === undefined ? ["all-enterprises-infinite"] : ["all-enterprises-infinite", filters]),
  invites: (userId?: KeyId) => queryKey("invites", [userId]),
  planDetail: () => ["plan-detail"],
};
