// A write to one saved view that the cached view list shows at once: running fetches of
// the list are cancelled first, the previous list comes back on failure, and the list is
// fetched again afterwards. Sent directly, not queued: saved views are no queued entity.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../../core/query/queryKeys";
import type { EnvironmentView } from "../../records/boardRecords";

export async function writeViewOptimistically<T>(
  queryClient: QueryClient,
  environmentId: number,
  viewId: number,
  patch: Partial<EnvironmentView>,
  request: () => Promise<T>,
): Promise<T> {
  const listKey = queryKeys.environmentViews(environmentId);
  await queryClient.cancelQueries({ queryKey: listKey });
  const previous = queryClient.getQueryData<EnvironmentView[]>(listKey);
  queryClient.setQueryData<EnvironmentView[]>(listKey, (list) => list?.map((view) => (view.id === viewId ? { ...view, ...patch } : view)));
  try {
    return await request();
  } catch (error) {
    queryClient.setQueryData(listKey, previous);
    throw error;
  } finally {
    void queryClient.invalidateQueries({ queryKey: listKey });
  }
}
