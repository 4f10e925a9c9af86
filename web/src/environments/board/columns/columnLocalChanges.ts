// A column op as the queue's local change: the stored columns read and changed first, then
// the cached board answers rewritten; taking it back puts back both, leaving an answer
// rewritten since to its refetch.

import type { QueryClient, QueryKey } from "@tanstack/react-query";
import { queryKeys } from "../../../core/query/queryKeys";
import { rewriteTakingBack } from "../../../core/query/rewrittenQueries";
import { isRecord } from "../../../kit/isRecord";
import { toServerId } from "../../../offline/ids";
import type { LocalChange } from "../../../offline/queuedWrite";
import { boardColumns, cancelQueries } from "../../../cards/cardCache";
import type { Pipeline } from "../../records/boardRecords";
import { changeBoardColumns, changePagedColumns, type ColumnChange } from "./columnCaches";
import { changeColumnLocally, restoreColumnsLocally, sortColumnsLocally, type StoredColumn } from "../../columns/localColumnWrites";

export const boardKeys = (environmentId: number) => ({ board: queryKeys.environmentBoard(environmentId), paged: queryKeys.pipelinesCards(environmentId) });

export function writeColumns(client: QueryClient, environmentId: number, change: ColumnChange, paged = false): void {
  const keys = boardKeys(environmentId);
  client.setQueriesData({ queryKey: keys.board }, (data: unknown) => (data === undefined ? data : changeBoardColumns(data, change)));
  if (paged) client.setQueriesData({ queryKey: keys.paged }, (data: unknown) => (data === undefined ? data : changePagedColumns(data, change)));
}

/** The cached answers under the prefixes rewritten by `show`, taken back only where still as it left them. */
export function shownChange(client: QueryClient, prefixes: readonly QueryKey[], show: () => void): LocalChange {
  let takeBack: () => void = () => undefined;
  return {
    write: async () => {
      await cancelQueries(client, prefixes);
      takeBack = rewriteTakingBack(client, prefixes, show);
      return null;
    },
    undo: () => takeBack(),
  };
}

/**
 * A column op as the queue's local change: the stored columns read and changed before any
 * cached answer, then the answers rewritten; the op's own column before it (the one marked
 * as changed) is kept as the action's previous state. `undo` puts back both.
 */
export function localColumnChange(store: () => Promise<StoredColumn[]>, shown: LocalChange): LocalChange {
  let stored: StoredColumn[] = [];
  return {
    write: async () => {
      stored = await store();
      await shown.write();
      return stored.find((before) => before.marked)?.row ?? null;
    },
    undo: async () => {
      await restoreColumnsLocally(stored);
      await shown.undo();
    },
  };
}

/** The stored column with the fields of `patch`. */
export const storedColumn = (column: Pipeline, patch: Record<string, unknown>) => async () => {
  const before = await changeColumnLocally(column, patch);
  return before ? [before] : [];
};

/** Each column's new `sort` by server id, as the move leaves the cached board (the column alone without one). */
function sortsAfter(client: QueryClient, boardKey: QueryKey, column: Pipeline, index: number, change: ColumnChange): Map<number, number> {
  const columns = client
    .getQueriesData({ queryKey: boardKey })
    .map(([, data]) => boardColumns(data))
    .find((found) => found !== null);
  const sorts = new Map<number, number>();
  for (const moved of change((columns ?? []).filter(isRecord))) {
    const id = toServerId(moved.id);
    if (id !== null) sorts.set(id, Number(moved.sort));
  }
  if (sorts.size === 0) sorts.set(column.id, index);
  return sorts;
}

/** The stored columns numbered as the move leaves the cached board. */
export const storedSorts = (client: QueryClient, boardKey: QueryKey, column: Pipeline, index: number, move: ColumnChange) => () =>
  sortColumnsLocally(column.id, sortsAfter(client, boardKey, column, index, move));
