// Filling an empty board or column cache from the offline store before the server answers.
// Only a view in its default state is seeded, only while the cache stays empty, and the
// seeded data is stamped as old so the server is asked at once. Each attempt is recorded
// in the seed log.

import type { QueryClient, QueryKey } from "@tanstack/react-query";
import { countColumnFromLocal, readColumnFromLocal, readColumnsByEnvironmentUuid, readColumnsFromLocal } from "../../offline/localReaders";
import { recordSeed, type SeedResult, type SeedSource } from "../../offline/seedLog";
import { isEmptyFilter } from "./filters/boardFilter";
import { entriesWithCard } from "./boardEntries";
import { PER_PAGE } from "./boardMerge";
import type { BoardView, ColumnPage } from "./boardQueries";

export const isDefaultView = (view: BoardView): boolean =>
  view.search === "" && view.order === "asc" && view.sortBy === "sort" && isEmptyFilter(view.filters) && !view.from && !view.to;

interface Seeding<T> {
  source: SeedSource;
  key: QueryKey | null;
  view: BoardView;
  read: () => Promise<{ data: T; count: number; total?: number } | null>;
}

async function seed<T>(client: QueryClient, { source, key, view, read }: Seeding<T>): Promise<SeedResult> {
  const finish = (result: SeedResult, count?: number, total?: number) => {
    recordSeed({ source, result, key, count, total });
    return result;
  };
  if (!key) return finish("sem-alvo");
  if (!isDefaultView(view)) return finish("bloqueado-por-visao");
  if (client.getQueryData(key) !== undefined) return finish("cache-ocupado");
  try {
    const stored = await read();
    if (!stored) return finish("disco-vazio");
    if (client.getQueryData(key) !== undefined) return finish("cache-ocupado");
    client.setQueryData(key, stored.data, { updatedAt: 0 });
    return finish("semeado", stored.count, stored.total);
  } catch {
    return finish("erro");
  }
}

/** The environment's columns, by numeric id or, while only the uuid is known, by uuid. */
export function seedBoard(client: QueryClient, key: QueryKey | null, view: BoardView, environmentUuid: string | null | undefined): Promise<SeedResult> {
  const id = view.environmentId;
  return seed(client, {
    source: "board",
    key,
    view,
    read: async () => {
      const columns = id > 0 ? await readColumnsFromLocal(id) : await readColumnsByEnvironmentUuid(environmentUuid);
      return columns.length === 0 ? null : { data: { pipelines: columns }, count: columns.length };
    },
  });
}

/** The column's first page and its card count. */
export function seedColumn(client: QueryClient, key: QueryKey | null, view: BoardView, columnId: number): Promise<SeedResult> {
  return seed(client, {
    source: "coluna",
    key,
    view,
    read: async () => {
      const [items, count] = await Promise.all([readColumnFromLocal(columnId, PER_PAGE), countColumnFromLocal(columnId)]);
      const cards = entriesWithCard(items);
      if (cards.length === 0) return null;
      const total = Math.max(count, cards.length);
      const page: ColumnPage = { cards, currentPage: 1, lastPage: Math.ceil(total / PER_PAGE), total, nextCursor: null, hasMore: cards.length < total };
      return { data: { pages: [page], pageParams: [1] }, count: cards.length, total };
    },
  });
}
