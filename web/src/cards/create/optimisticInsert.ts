// Putting a card being created into the cached board and column answers, and giving it
// the server's ids once it exists. A card going to the end of a column that has more
// pages is left out while online: it comes with a later page. Offline it is shown.

import { boardColumns, columnCards, isPaged, itemMatches, mapSome, pageCards, withBoardColumns, withPageCards, type Fields } from "../cardCache";
import type { CreatedCardIds } from "./optimisticCardEntry";
import { isRecord } from "../../kit/isRecord";

export interface InsertRule {
  top: boolean;
  online: boolean;
}

export interface Inserted<T> {
  data: T;
  inserted: boolean;
}

const sameId = (a: unknown, b: unknown) => a !== undefined && a !== null && a !== "" && String(a) === String(b);

/** A board column's paged list or a column page says more cards follow. */
function hasMore(list: unknown): boolean {
  if (!isRecord(list)) return false;
  if (list.hasMore === true || list.has_more === true) return true;
  const current = list.currentPage ?? list.current_page;
  const last = list.lastPage ?? list.last_page;
  return typeof current === "number" && typeof last === "number" && current < last;
}

const leftForLaterPage = (rule: InsertRule, more: boolean) => !rule.top && more && rule.online;
const placed = (list: readonly unknown[], entry: unknown, top: boolean) => (top ? [entry, ...list] : [...list, entry]);
const plusOne = (value: unknown) => (typeof value === "number" ? { grown: value + 1 } : null);

function insertIntoBoardColumn(column: Fields, entry: unknown, rule: InsertRule): Fields | null {
  const list = columnCards(column);
  if (!list) return null;
  const paged = isRecord(column.cards);
  if (leftForLaterPage(rule, hasMore(paged ? column.cards : column))) return null;
  const next = placed(list, entry, rule.top);
  if (paged) {
    const cards = column.cards as Fields;
    const total = plusOne(cards.total);
    return { ...column, cards: { ...cards, data: next, ...(total ? { total: total.grown } : {}) } };
  }
  const total = plusOne(column.total_cards);
  return { ...column, cards: next, ...(total ? { total_cards: total.grown } : {}) };
}

/** The board answer with the entry in the column named by `id` or `client_key`. */
export function insertIntoBoard<T>(data: T, columnId: unknown, entry: unknown, rule: InsertRule): Inserted<T> {
  const columns = boardColumns(data);
  if (!columns) return { data, inserted: false };
  let inserted = false;
  const next = mapSome(columns, (column) => {
    if (inserted || !isRecord(column) || !(sameId(column.id, columnId) || sameId(column.client_key, columnId))) return column;
    const changed = insertIntoBoardColumn(column, entry, rule);
    if (!changed) return column;
    inserted = true;
    return changed;
  });
  return inserted ? { data: withBoardColumns(data, next) as T, inserted } : { data, inserted };
}

function withGrownTotal(page: Fields, list: readonly unknown[]): Fields {
  const total = plusOne(page.total);
  return { ...withPageCards(page, list), ...(total ? { total: total.grown } : {}) };
}

/** The column answer with the entry on its first page (top) or its last page (else). */
export function insertIntoColumn<T>(data: T, entry: unknown, rule: InsertRule): Inserted<T> {
  if (isPaged(data)) {
    const pages = data.pages;
    const at = rule.top ? 0 : pages.length - 1;
    const page = pages[at];
    const list = pageCards(page);
    if (!isRecord(page) || !list || leftForLaterPage(rule, hasMore(page))) return { data, inserted: false };
    const nextPages = [...pages];
    nextPages[at] = withGrownTotal(page, placed(list, entry, rule.top));
    return { data: { ...data, pages: nextPages } as T, inserted: true };
  }
  const list = pageCards(data);
  if (!isRecord(data) || !list || leftForLaterPage(rule, hasMore(data))) return { data, inserted: false };
  return { data: withGrownTotal(data, placed(list, entry, rule.top)) as T, inserted: true };
}

function withServerIds(item: unknown, temporaryId: number, ids: CreatedCardIds): unknown {
  if (!isRecord(item) || !itemMatches(item, { cardId: temporaryId })) return item;
  const card = isRecord(item.card) ? item.card : {};
  const uuid = ids.uuid ?? card.uuid;
  return { ...item, card_id: ids.cardId, card_pivot_id: ids.cardPivotId, card: { ...card, id: ids.cardId, uuid } };
}

const swapList = (list: readonly unknown[], temporaryId: number, ids: CreatedCardIds) => mapSome(list, (item) => withServerIds(item, temporaryId, ids));

/** Every board or column entry of the temporary id takes the server's ids. */
export function swapTemporaryIds<T>(data: T, temporaryId: number, ids: CreatedCardIds): T {
  if (isPaged(data)) {
    const pages = mapSome(data.pages, (page) => {
      const list = pageCards(page);
      if (!isRecord(page) || !list) return page;
      const swapped = swapList(list, temporaryId, ids);
      return swapped === list ? page : withPageCards(page, swapped);
    });
    return pages === data.pages ? data : ({ ...data, pages } as T);
  }
  const columns = boardColumns(data);
  if (columns) {
    const next = mapSome(columns, (column) => {
      const list = columnCards(column);
      if (!isRecord(column) || !list) return column;
      const swapped = swapList(list, temporaryId, ids);
      if (swapped === list) return column;
      return isRecord(column.cards) ? { ...column, cards: { ...column.cards, data: swapped } } : { ...column, cards: swapped };
    });
    return next === columns ? data : (withBoardColumns(data, next) as T);
  }
  const list = pageCards(data);
  if (!isRecord(data) || !list) return data;
  const swapped = swapList(list, temporaryId, ids);
  return swapped === list ? data : (withPageCards(data, swapped) as T);
}
