// Query keys of the enterprise, member, invitation and plan data. Leaving out the
// trailing part gives the prefix that matches every variant.

import { keyId, queryKeys, type KeyId } from "../core/query/queryKeys";

const withId = (name: string, id?: KeyId) => (id === undefined ? [name] : [name, keyId(id)]);

export const settingsKeys = {
  /** The user's memberships (GET /user/access/enterprise/{user id}). */
  enterprises: queryKeys.enterprises,
  enterpriseMembers: (enterpriseId?: KeyId) => withId("enterprise-members", enterpriseId),
  allEnterprises: () => ["all-enterprises"],
  allEnterprisesInfinite: (filters?: unknown) => (filters === undefined ? ["all-enterprises-infinite"] : ["all-enterprises-infinite", filters]),
  invites: (userId?: KeyId) => withId("invites", userId),
  planDetail: () => ["plan-detail"],
};
