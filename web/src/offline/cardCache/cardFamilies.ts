// The card query families and where each keeps its card items: the segments of an
// answer (a board's columns, a column's pages, the columns of each page, a card-detail
// answer) and the rebuild of an answer with some segments' items changed.

import {
  boardColumns,
  columnCards,
  isPaged,
  isRecord,
  mapSome,
  pageCards,
  withBoardColumns,
  withColumnCards,
  withPageCards,
  type Fields,
} from "./cardItems";

export type CardFamily = "environment-board" | "pipeline-cards-by-column" | "pipelines-cards" | "environment-cards" | "cardDataV2";

/** The families the board query index follows. */
export const INDEXED_FAMILIES: readonly CardFamily[] = ["environment-board", "pipeline-cards-by-column", "pipelines-cards", "cardDataV2"];
export const CARD_FAMILIES: readonly CardFamily[] = [...INDEXED_FAMILIES, "environment-cards"];

export interface Segment {
  ref: object;
  items: readonly unknown[];
}

export type ItemsUpdate = (items: readonly unknown[]) => readonly unknown[];

interface FamilyShape {
  segments(data: unknown): Segment[];
  /** The answer with `fn` applied to the items of its segments (only those in `only`, when given). */
  mapSegments(data: unknown, fn: ItemsUpdate, only?: ReadonlySet<object>): unknown;
}

const skip = (ref: unknown, only?: ReadonlySet<object>) => only !== undefined && !only.has(ref as object);

function mapColumnList(columns: readonly unknown[], fn: ItemsUpdate, only?: ReadonlySet<object>): readonly unknown[] {
  return mapSome(columns, (column) => {
    const cards = columnCards(column);
    if (!cards || skip(column, only)) return column;
    const next = fn(cards);
    return next === cards ? column : withColumnCards(column as Fields, next);
  });
}

const columnSegments = (columns: readonly unknown[]): Segment[] =>
  columns.flatMap((column) => {
    const items = columnCards(column);
    return items ? [{ ref: column as object, items }] : [];
  });

function mapPages(data: Fields & { pages: unknown[] }, fn: (page: unknown) => unknown): unknown {
  const pages = mapSome(data.pages, fn);
  return pages === data.pages ? data : { ...data, pages };
}

const board: FamilyShape = {
  segments: (data) => columnSegments(boardColumns(data) ?? []),
  mapSegments(data, fn, only) {
    const columns = boardColumns(data);
    if (!columns) return data;
    const next = mapColumnList(columns, fn, only);
    return next === columns ? data : withBoardColumns(data, next);
  },
};

const pagedCards: FamilyShape = {
  segments(data) {
    if (isPaged(data)) {
      return data.pages.flatMap((page) => {
        const items = pageCards(page);
        return items ? [{ ref: page as object, items }] : [];
      });
    }
    return isRecord(data) && Array.isArray(data.cards) ? [{ ref: data, items: data.cards }] : [];
  },
  mapSegments(data, fn, only) {
    if (isPaged(data)) {
      return mapPages(data, (page) => {
        const cards = pageCards(page);
        if (!cards || skip(page, only)) return page;
        const next = fn(cards);
        return next === cards ? page : withPageCards(page as Fields, next);
      });
    }
    if (!isRecord(data) || !Array.isArray(data.cards) || skip(data, only)) return data;
    const next = fn(data.cards);
    return next === data.cards ? data : { ...data, cards: next };
  },
};

const pagedColumns: FamilyShape = {
  segments: (data) => (isPaged(data) ? data.pages.flatMap((page) => columnSegments(isRecord(page) && Array.isArray(page.pipelines) ? page.pipelines : [])) : []),
  mapSegments(data, fn, only) {
    if (!isPaged(data)) return data;
    return mapPages(data, (page) => {
      if (!isRecord(page) || !Array.isArray(page.pipelines)) return page;
      const pipelines = mapColumnList(page.pipelines, fn, only);
      return pipelines === page.pipelines ? page : { ...page, pipelines };
    });
  },
};

const cardDetail: FamilyShape = {
  segments: (data) => (isRecord(data) && isRecord(data.card) ? [{ ref: data, items: [data] }] : []),
  mapSegments(data, fn, only) {
    if (!isRecord(data) || !isRecord(data.card) || skip(data, only)) return data;
    return fn([data])[0] ?? data;
  },
};

export const FAMILY_SHAPES: Readonly<Record<CardFamily, FamilyShape>> = {
  "environment-board": board,
  "pipeline-cards-by-column": pagedCards,
  "pipelines-cards": pagedColumns,
  "environment-cards": pagedCards,
  cardDataV2: cardDetail,
};

export function familyOf(queryKey: readonly unknown[]): CardFamily | null {
  const [name] = queryKey;
  return CARD_FAMILIES.includes(name as CardFamily) ? (name as CardFamily) : null;
}
