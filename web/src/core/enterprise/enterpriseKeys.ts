// Query keys of the enterprises and their members. Leaving out the trailing part gives
// the prefix that matches every variant.

import { queryKey, queryKeys, type KeyId } from "../query/queryKeys";

export const enterpriseKeys = {
  /** The user's memberships (GET /user/access/enterprise/{user id}). */
  enterprises: queryKeys.enterprises,
  enterpriseMembers: (enterpriseId?: KeyId) => queryKey("enterprise-members", [enterpriseId]),
  allEnterprises: () => ["all-enterprises"],
  allEnterprisesInfinite: (filters?: unknown) => (filters === undefined ? ["all-enterprises-infinite"] : ["all-enterprises-infinite", filters]),
};
