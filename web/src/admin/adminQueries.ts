// Every query of the console lives under ["admin"]: never written to the persisted query
// cache, and dropped when the console's session ends.

import type { QueryClient } from "@tanstack/react-query";

export const ADMIN_QUERY_ROOT = "admin";

export function removeAdminQueries(queryClient: QueryClient): void {
  queryClient.removeQueries({ queryKey: [ADMIN_QUERY_ROOT] });
}
