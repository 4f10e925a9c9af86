// The shapes of cached card lists, read and rebuilt without mutating them: card items
// (card links with a nested card), the columns of a board answer and the pages of paged
// answers. Anything of another shape is answered as it came.

import { isRecord } from "../../../kit/isRecord";

export type Fields = Record<string, unknown>;
export type CardItem = Fields;

export interface CardTarget {
  cardId?: unknown;
  cardUuid?: unknown;
}

/** An id as trimmed text; empty, "undefined" and "null" are no id. */
export function idText(value: unknown): string | null {
  if (typeof value !== "string" && typeof value !== "number") return null;
  const text = String(value).trim();
  return text === "" || text === "undefined" || text === "null" ? null : text;
}

/** The card id of an item: `card_id`, else `id`, else the nested card's `id`. */
export function itemCardId(item: unknown): string | null {
  if (!isRecord(item)) return null;
  return idText(item.card_id) ?? idText(item.id) ?? (isRecord(item.card) ? idText(item.card.id) : null);
}

export function itemMatches(item: unknown, target: CardTarget): boolean {
  if (!isRecord(item)) return false;
  const wanted = [idText(target.cardId), idText(target.cardUuid)].filter((id): id is string => id !== null);
  if (wanted.length === 0) return false;
  const card = isRecord(item.card) ? item.card : {};
  return [item.id, item.uuid, item.card_id, card.id, card.uuid].some((value) => {
    const id = idText(value);
    return id !== null && wanted.includes(id);
  });
}

/** Maps a list, answering the same list when no element changed. */
export function mapSome<T>(list: readonly T[], fn: (element: T, index: number) => T): readonly T[] {
  let copy: T[] | null = null;
  list.forEach((element, index) => {
    const next = fn(element, index);
    if (next !== element) (copy ??= [...list])[index] = next;
  });
  return copy ?? list;
}

// Board answers: {pipelines | columns: [...]} or a plain list of columns.

export function boardColumns(data: unknown): readonly unknown[] | null {
  if (Array.isArray(data)) return data;
  if (!isRecord(data)) return null;
  if (Array.isArray(data.pipelines)) return data.pipelines;
  return Array.isArray(data.columns) ? data.columns : null;
}

export function withBoardColumns(data: unknown, columns: readonly unknown[]): unknown {
  if (Array.isArray(data) || !isRecord(data)) return columns;
  return Array.isArray(data.pipelines) ? { ...data, pipelines: columns } : { ...data, columns };
}

// A column's `cards`: {data: [...], total} or a plain list.

export function columnCards(column: unknown): readonly unknown[] | null {
  if (!isRecord(column)) return null;
  const { cards } = column;
  if (Array.isArray(cards)) return cards;
  return isRecord(cards) && Array.isArray(cards.data) ? cards.data : null;
}

export function columnTotal(column: Fields): number | null {
  return isRecord(column.cards) && typeof column.cards.total === "number" ? column.cards.total : null;
}

/** The column with a new card list; `total` (when the cards sit in an object) set as given. */
export function withColumnCards(column: Fields, list: readonly unknown[], total?: number): Fields {
  if (!isRecord(column.cards)) return { ...column, cards: list };
  return { ...column, cards: { ...column.cards, data: list, ...(total === undefined ? {} : { total }) } };
}

// Paged answers: {pages: [...]}, each page holding `cards` (or `data`).

export const isPaged = (data: unknown): data is Fields & { pages: unknown[] } => isRecord(data) && Array.isArray(data.pages);

export function pageCards(page: unknown): readonly unknown[] | null {
  if (!isRecord(page)) return null;
  if (Array.isArray(page.cards)) return page.cards;
  return Array.isArray(page.data) ? page.data : null;
}

export function withPageCards(page: Fields, list: readonly unknown[]): Fields {
  return Array.isArray(page.cards) || !Array.isArray(page.data) ? { ...page, cards: list } : { ...page, data: list };
}

export function flattenPages(data: unknown): unknown[] {
  if (!isPaged(data)) return [];
  return data.pages.flatMap((page) => pageCards(page) ?? []);
}

/** Applies fn to every card of every page; a new object only when something changed. */
export function mapPagedCards(data: unknown, fn: (card: unknown) => unknown): unknown {
  if (!isPaged(data)) return data;
  const pages = mapSome(data.pages, (page) => {
    const cards = pageCards(page);
    if (!cards) return page;
    const next = mapSome(cards, fn);
    return next === cards ? page : withPageCards(page as Fields, next);
  });
  return pages === data.pages ? data : { ...data, pages };
}

/**
 * fn maps the flat card list to a new list, which is cut back into pages of the old sizes
 * (the last page taking the rest); each page's numeric `total` moves by the change in
 * length, never below 0. Nothing changes when fn answers the same list.
 */
export function reshapePages(data: unknown, fn: (cards: unknown[]) => unknown[]): unknown {
  if (!isPaged(data) || data.pages.length === 0) return data;
  const flat = flattenPages(data);
  const next = fn(flat);
  if (next === flat) return data;
  const change = next.length - flat.length;
  let start = 0;
  const pages = data.pages.map((page, index) => {
    if (!isRecord(page)) return page;
    const last = index === data.pages.length - 1;
    const size = pageCards(page)?.length ?? 0;
    const cards = last ? next.slice(start) : next.slice(start, start + size);
    start += cards.length;
    const reshaped = withPageCards(page, cards);
    return typeof page.total === "number" ? { ...reshaped, total: Math.max(0, page.total + change) } : reshaped;
  });
  return { ...data, pages };
}

/** A missing, negative or non-numeric position appends; others are clamped to the list. */
export function insertAt<T>(list: readonly T[], item: T, position?: unknown): T[] {
  const at = typeof position === "number" && Number.isFinite(position) && position >= 0 ? Math.min(Math.floor(position), list.length) : list.length;
  return [...list.slice(0, at), item, ...list.slice(at)];
}
