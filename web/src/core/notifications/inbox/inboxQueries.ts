// The inbox queries: one page of a list, and a list paged from page 1.

import { infiniteQueryOptions, queryOptions, useInfiniteQuery, useQuery } from "@tanstack/react-query";
import { queryKeys } from "../../query/queryKeys";
import { fetchInboxPage } from "./inboxApi";
import type { InboxStatus } from "./inboxNotification";

export const inboxPageQuery = (page: number, status: InboxStatus, enterpriseUuid: string | undefined, enabled = true) =>
  queryOptions({
    queryKey: queryKeys.notifications(page, status, enterpriseUuid),
    queryFn: () => fetchInboxPage(page, status, enterpriseUuid),
    enabled,
  });

export const inboxPagesQuery = (status: InboxStatus, enterpriseUuid: string | undefined, enabled = true) =>
  infiniteQueryOptions({
    queryKey: queryKeys.notifications("infinite", status, enterpriseUuid),
    queryFn: ({ pageParam }) => fetchInboxPage(pageParam, status, enterpriseUuid),
    initialPageParam: 1,
    getNextPageParam: (last) => (last.current_page < last.last_page ? last.current_page + 1 : undefined),
    enabled,
  });

export function useInboxNotifications(page = 1, status?: InboxStatus, enterpriseUuid?: string, enabled = true) {
  return useQuery(inboxPageQuery(page, status, enterpriseUuid, enabled));
}

export function useInboxNotificationPages(status?: InboxStatus, enterpriseUuid?: string, enabled = true) {
  return useInfiniteQuery(inboxPagesQuery(status, enterpriseUuid, enabled));
}
