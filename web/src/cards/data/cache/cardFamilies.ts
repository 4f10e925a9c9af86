// The card query families and where each keeps its card items: the segments of an
// answer (a board's columns, a column's pages, the columns of each page, a card-detail
// answer) and the rebuild of an answer with some segments' items changed.

import { boardColumns, columnCards, isPaged, mapSome, pageCards, withBoardColumns, withColumnCards, withPageCards, type Fields } from "./cardItems";
import { isRecord } from "../../../kit/isRecord";

export type CardFamily = "environment-board" | "pipeline-cards-by-column" | "pipelines-cards" | "environment-cards" | "cardDataV2";

/** The families the board query index follows. */
export const INDEXED_FAMILIES: readonly CardFamily[] = ["environment-board", "pipeline-cards-by-column", "pipelines-cards", "cardDataV2"];
export const CARD_FAMILIES: readonly CardFamily[] = [...INDEXED_FAMILIES, "environment-cards"];

/** Where a segment sits in its answer: column index, page index, page and column index, or nothing. */
export type SegmentPath = readonly number[];

export interface Segment {
  ref: object;
  items: readonly unknown[];
  path: SegmentPath;
}

export type ItemsUpdate = (items: readonly unknown[]) => readonly unknown[];

interface FamilyShape {
  segments(data: unknown): Segment[];
  /** The answer with `fn` applied to the items of its segments (only those in `only`, when given). */
  mapSegments(data: unknown, fn: ItemsUpdate, only?: ReadonlySet<object>): unknown;
  /** The segment at a path, or undefined when the answer has none there. */
  segmentAt(data: unknown, path: SegmentPath): Segment | undefined;
  /** The answer with the segment at the path holding `items`, and that new segment. */
  replaceAt(data: unknown, path: SegmentPath, items: readonly unknown[]): { data: unknown; ref: object };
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

const columnSegments = (columns: readonly unknown[], prefix: SegmentPath = []): Segment[] =>
  columns.flatMap((column, at) => {
    const items = columnCards(column);
    return items ? [{ ref: column as object, items, path: [...prefix, at] }] : [];
  });

function columnAt(columns: readonly unknown[] | null, at: number | undefined, path: SegmentPath): Segment | undefined {
  const column = at === undefined ? undefined : columns?.[at];
  const items = columnCards(column);
  return items ? { ref: column as object, items, path } : undefined;
}

function replaced<T>(list: readonly T[], at: number, element: T): T[] {
  const copy = list.slice();
  copy[at] = element;
  return copy;
}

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
  segmentAt: (data, path) => (path.length === 1 ? columnAt(boardColumns(data), path[0], path) : undefined),
  replaceAt(data, [at], items) {
    const columns = boardColumns(data) ?? [];
    const column = withColumnCards(columns[at] as Fields, items);
    return { data: withBoardColumns(data, replaced(columns, at, column)), ref: column };
  },
};

const pagedCards: FamilyShape = {
  segments(data) {
    if (isPaged(data)) {
      return data.pages.flatMap((page, at) => {
        const items = pageCards(page);
        return items ? [{ ref: page as object, items, path: [at] }] : [];
      });
    }
    return isRecord(data) && Array.isArray(data.cards) ? [{ ref: data, items: data.cards, path: [] }] : [];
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
  segmentAt(data, path) {
    if (path.length === 0) return isRecord(data) && !isPaged(data) && Array.isArray(data.cards) ? { ref: data, items: data.cards, path } : undefined;
    const page = isPaged(data) && path.length === 1 ? data.pages[path[0]] : undefined;
    const items = pageCards(page);
    return items ? { ref: page as object, items, path } : undefined;
  },
  replaceAt(data, path, items) {
    if (path.length === 0) {
      const next = { ...(data as Fields), cards: items };
      return { data: next, ref: next };
    }
    const { pages } = data as { pages: unknown[] };
    const page = withPageCards(pages[path[0]] as Fields, items);
    return { data: { ...(data as Fields), pages: replaced(pages, path[0], page) }, ref: page };
  },
};

const pagedColumns: FamilyShape = {
  segments: (data) =>
    isPaged(data) ? data.pages.flatMap((page, at) => columnSegments(isRecord(page) && Array.isArray(page.pipelines) ? page.pipelines : [], [at])) : [],
  mapSegments(data, fn, only) {
    if (!isPaged(data)) return data;
    return mapPages(data, (page) => {
      if (!isRecord(page) || !Array.isArray(page.pipelines)) return page;
      const pipelines = mapColumnList(page.pipelines, fn, only);
      return pipelines === page.pipelines ? page : { ...page, pipelines };
    });
  },
  segmentAt(data, path) {
    const page = isPaged(data) && path.length === 2 ? data.pages[path[0]] : undefined;
    return columnAt(isRecord(page) && Array.isArray(page.pipelines) ? page.pipelines : null, path[1], path);
  },
  replaceAt(data, [pageAt, pipelineAt], items) {
    const { pages } = data as { pages: Fields[] };
    const pipelines = pages[pageAt].pipelines as unknown[];
    const column = withColumnCards(pipelines[pipelineAt] as Fields, items);
    const page = { ...pages[pageAt], pipelines: replaced(pipelines, pipelineAt, column) };
    return { data: { ...(data as Fields), pages: replaced(pages, pageAt, page) }, ref: column };
  },
};

const cardDetail: FamilyShape = {
  segments: (data) => (isRecord(data) && isRecord(data.card) ? [{ ref: data, items: [data], path: [] }] : []),
  mapSegments(data, fn, only) {
    if (!isRecord(data) || !isRecord(data.card) || skip(data, only)) return data;
    return fn([data])[0] ?? data;
  },
  segmentAt: (data, path) => (path.length === 0 && isRecord(data) && isRecord(data.card) ? { ref: data, items: [data], path } : undefined),
  replaceAt(data, _path, [item]) {
    const next = (item ?? data) as object;
    return { data: next, ref: next };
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
