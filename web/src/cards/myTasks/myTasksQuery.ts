// The user's task list across the enterprise (GET /card/inbox-subtask), as far as other
// parts of the page read it: the first page of a filtered list and its open-task count.

import { queryOptions } from "@tanstack/react-query";
import { apiClient } from "../../core/http/clients";
import { queryKeys, type KeyId } from "../../core/query/queryKeys";

/** The filter parameters of the list, as sent. */
export type MyTasksFilter = Partial<Record<"private_tasks" | "expired" | "upcoming", string>>;

export interface MyTasksPage {
  tasks?: { data?: unknown[]; next_page_url?: string | null; current_page?: number };
  completed_count?: number;
  not_completed_count?: number;
}

const THIRTY_SECONDS = 30_000;

export function myTasksRequest(userId: KeyId, enterpriseId: KeyId, filter: MyTasksFilter) {
  return { user_id: userId, enterprise_id: enterpriseId, page: 1, completed: "all", filter_by: "all", ...filter };
}

/** The first page of the user's list under a filter; runs only with a user and an enterprise. */
export function myTasksFirstPageQuery(userId: KeyId | undefined, enterpriseId: KeyId | undefined, filter: MyTasksFilter) {
  const params = myTasksRequest(userId ?? "", enterpriseId ?? "", filter);
  return queryOptions({
    queryKey: queryKeys.inbox(userId, params),
    queryFn: () => apiClient.get<MyTasksPage>("/card/inbox-subtask", { params }).then((answer) => answer.data),
    enabled: userId !== undefined && enterpriseId !== undefined,
    staleTime: THIRTY_SECONDS,
  });
}

/** The open tasks a page counts, when it says. */
export const openTaskCount = (page: MyTasksPage | undefined): number | undefined =>
  typeof page?.not_completed_count === "number" && Number.isFinite(page.not_completed_count) ? page.not_completed_count : undefined;
