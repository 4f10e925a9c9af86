// Query keys of the enterprise, member, invitation and plan data. Leaving out the
// trailing part gives the prefix that matches every variant.

import { enterpriseKeys } from "../core/enterprise/enterpriseKeys";
import { queryKey, type KeyId } from "../core/query/queryKeys";

export const settingsKeys = {
  ...enterpriseKeys,
  invites: (userId?: KeyId) => queryKey("invites", [userId]),
  planDetail: () => ["plan-detail"],
};
