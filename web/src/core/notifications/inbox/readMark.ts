// The optimistic read mark over every cached inbox query, paged or single-page, and its undo.

import type { InfiniteData, QueryClient, QueryKey } from "@tanstack/react-query";
import { queryKeys } from "../../query/queryKeys";
import type { InboxNotification, InboxPage } from "./inboxNotification";

/** One item by id, or every item. */
export type ReadTarget = { id: number } | "all";

export type InboxSnapshot = [QueryKey, unknown][];

const isPage = (value: unknown): value is InboxPage =>
  typeof value === "object" && value !== null && Array.isArray((value as InboxPage).data);

const isPages = (value: unknown): value is InfiniteData<InboxPage> =>
  typeof value === "object" && value !== null && Array.isArray((value as InfiniteData<InboxPage>).pages);

const matches = (item: InboxNotification, target: ReadTarget) => target === "all" || item.id === target.id;

function markPage(page: InboxPage, target: ReadTarget): InboxPage {
  if (!page.data.some((item) => matches(item, target) && !item.verified)) return page;
  return { ...page, data: page.data.map((item) => (matches(item, target) && !item.verified ? { ...item, verified: true } : item)) };
}

function markCache(cached: unknown, target: ReadTarget): unknown {
  if (isPages(cached)) return { ...cached, pages: cached.pages.map((page) => (isPage(page) ? markPage(page, target) : page)) };
  if (isPage(cached)) return markPage(cached, target);
  return cached;
}

/** Marks the target read in every inbox query; answers their states before the change. */
export function applyReadMark(queryClient: QueryClient, target: ReadTarget): InboxSnapshot {
  const snapshot = queryClient.getQueriesData({ queryKey: queryKeys.notifications() });
  for (const [key, cached] of snapshot) {
    const marked = markCache(cached, target);
    if (marked !== cached) queryClient.setQueryData(key, marked);
  }
  return snapshot;
}

export function restoreSnapshot(queryClient: QueryClient, snapshot: InboxSnapshot): void {
  for (const [key, cached] of snapshot) queryClient.setQueryData(key, cached);
}

/** The item's card id, from the first cached page that holds it. */
export function cardIdIn(snapshot: InboxSnapshot, id: number): number | null | undefined {
  for (const [, cached] of snapshot) {
    const pages = isPages(cached) ? cached.pages : isPage(cached) ? [cached] : [];
    for (const page of pages) {
      const item = isPage(page) ? page.data.find((candidate) => candidate.id === id) : undefined;
      if (item) return item.card_id;
    }
  }
  return undefined;
}
