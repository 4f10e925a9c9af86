// Query keys of the enterprise, member and plan data. Leaving out the
// trailing part gives the prefix that matches every variant.

import { enterpriseKeys } from "../core/enterprise/enterpriseKeys";

export const settingsKeys = {
  ...enterpriseKeys,
  planDetail: () => ["plan-detail"],
};
