// Finding and changing one card's row in every cached subtask list (query keys beginning "subtask"):
// a row is the card when its `id` or its `uuid` names it.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../core/query/queryKeys";
import { type CardTarget, type Fields } from "./cardCache";
import { isRecord } from "../kit/isRecord";

const rowMatches = (row: Fields, target: CardTarget) =>
  (target.cardId !== undefined && String(row.id) === String(target.cardId)) || (target.cardUuid !== undefined && row.uuid === target.cardUuid);

export function patchSubtaskRows(client: QueryClient, target: CardTarget, update: (row: Fields) => Fields): void {
  client.setQueriesData({ queryKey: queryKeys.subtask() }, (data: unknown) => {
    if (!isRecord(data) || !Array.isArray(data.pages)) return data;
    let changed = false;
    const pages = data.pages.map((page: unknown) => {
      if (!isRecord(page) || !Array.isArray(page.data)) return page;
      const rows = page.data.map((row: unknown) => {
        if (!isRecord(row) || !rowMatches(row, target)) return row;
        changed = true;
        return update(row);
      });
      return { ...page, data: rows };
    });
    return changed ? { ...data, pages } : data;
  });
}

/** The card's first row in the cached subtask lists. */
export function findSubtaskRow(client: QueryClient, target: CardTarget): Fields | undefined {
  for (const [, data] of client.getQueriesData({ queryKey: queryKeys.subtask() })) {
    if (!isRecord(data) || !Array.isArray(data.pages)) continue;
    for (const page of data.pages) {
      if (!isRecord(page) || !Array.isArray(page.data)) continue;
      const row = page.data.find((item: unknown) => isRecord(item) && rowMatches(item, target));
      if (isRecord(row)) return row;
    }
  }
  return undefined;
}
