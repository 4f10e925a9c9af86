// The page of a filtered list: back to page 1 whenever the filters change, without a request
// for the old filters' page on the way.

import { useState } from "react";

/** How long a search field waits after the last keystroke. */
export const SEARCH_DELAY_MS = 400;

export function useFilteredPage(filters: unknown): [number, (page: number) => void] {
  const key = JSON.stringify(filters);
  const [paging, setPaging] = useState({ key, page: 1 });
  const page = paging.key === key ? paging.page : 1;
  return [page, (next: number) => setPaging({ key, page: next })];
}

/** The parameters that have a value; empty ones are left out. */
export function presentParams(params: Record<string, string | number | undefined>): Record<string, string | number> {
  return Object.fromEntries(Object.entries(params).filter(([, value]) => value !== undefined && value !== "")) as Record<string, string | number>;
}

/** A paged answer of the console. */
export interface Paged<T> {
  data: T[];
  current_page: number;
  last_page: number;
  total: number;
}
