// A card move written into cached answers: the board answer's columns, a column's pages
// and the card's detail, before the server answers (the card leaves its column and enters
// the target at an index) and after (the card at the server's place in the view).

import { boardColumns, idText, insertAt, reshapePages, withBoardColumns, type Fields } from "../../../../cards/cardCache";
import type { BoardEntry } from "../../../board/boardEntries";
import { isRecord } from "../../../../kit/isRecord";

export interface CardMovePlace {
  cardId: string;
  toColumnId: number;
  /** Where the card goes in the target column. */
  index: number;
  /** Used when the cached answer does not hold the card. */
  entry: BoardEntry;
}

const matchesCard = (cardId: string) => (item: unknown) => {
  if (!isRecord(item)) return false;
  const card = isRecord(item.card) ? item.card : {};
  return [item.card_id, item.id, card.id].some((value) => idText(value) === cardId);
};

const sameColumn = (column: Fields, columnId: number) => [column.id, column.client_key, column.column_key].some((value) => idText(value) === String(columnId));

function cardsOf(column: Fields): { list: unknown[]; total: number | null; nested: boolean } {
  const cards = column.cards;
  if (Array.isArray(cards)) return { list: cards, total: null, nested: false };
  if (!isRecord(cards)) return { list: [], total: null, nested: false };
  const total = typeof cards.total === "number" ? cards.total : typeof cards.total_cards === "number" ? cards.total_cards : null;
  return { list: Array.isArray(cards.data) ? cards.data : [], total, nested: true };
}

function withCards(column: Fields, list: unknown[], total: number | null): Fields {
  if (!isRecord(column.cards)) return { ...column, cards: list };
  const cards: Fields = { ...column.cards, data: list };
  if (total !== null) cards[typeof column.cards.total !== "number" && typeof column.cards.total_cards === "number" ? "total_cards" : "total"] = total;
  return { ...column, cards };
}

const withColumnId = (item: unknown, columnId: number): Fields => {
  const fields = item as Fields;
  return { ...fields, pipeline_id: columnId, ...(isRecord(fields.card) ? { card: { ...fields.card, pipeline_id: columnId } } : {}) };
};

/** The board answer with the card out of its column (its total lowered) and in the target at the index (its total raised). */
export function moveInBoardAnswer(data: unknown, move: CardMovePlace): unknown {
  const columns = boardColumns(data);
  if (!columns) return data;
  const matches = matchesCard(move.cardId);
  let moved: unknown;
  const without = columns.map((column) => {
    if (!isRecord(column)) return column;
    const { list, total } = cardsOf(column);
    const index = list.findIndex(matches);
    if (index < 0) return column;
    moved ??= list[index];
    return withCards(column, list.filter((_, at) => at !== index), total === null ? null : Math.max(0, total - 1));
  });
  const item = withColumnId(moved ?? move.entry, move.toColumnId);
  const next = without.map((column) => {
    if (!isRecord(column) || !sameColumn(column, move.toColumnId)) return column;
    const { list, total } = cardsOf(column);
    return withCards(column, insertAt(list, item, Math.min(move.index, list.length)), total === null ? null : total + 1);
  });
  return withBoardColumns(data, next);
}

/** A column query's pages without the card, or, for the target column, with it at the index. */
export function moveInColumnPages(data: unknown, move: CardMovePlace, isTarget: boolean): unknown {
  const matches = matchesCard(move.cardId);
  return reshapePages(data, (flat) => {
    const held = flat.find(matches);
    const rest = held === undefined ? flat : flat.filter((item) => item !== held);
    if (!isTarget) return held === undefined ? flat : rest;
    return insertAt(rest, withColumnId(held ?? move.entry, move.toColumnId), Math.min(move.index, rest.length));
  });
}

/** A card-detail answer whose card, and its links, now sit in the target column. */
export function moveInCardDetail(data: unknown, toColumnId: number): unknown {
  if (!isRecord(data) || !isRecord(data.card)) return data;
  const relink = (links: unknown) => (Array.isArray(links) ? links.map((link) => (isRecord(link) ? { ...link, pipeline_id: toColumnId } : link)) : links);
  const card = data.card;
  return {
    ...data,
    card: {
      ...card,
      pipeline_id: toColumnId,
      ...("card_pivots_filtered" in card ? { card_pivots_filtered: relink(card.card_pivots_filtered) } : {}),
      ...("card_pivots" in card ? { card_pivots: relink(card.card_pivots) } : {}),
    },
  };
}

export interface ViewPlace {
  cardId: string;
  toColumnId: number;
  viewPosition: number;
  viewTotal: number | null;
}

/**
 * The card at the server's place among the loaded cards: a place at or past the loaded
 * ones, when more cards exist than are loaded, takes it out of the list (it belongs to a
 * page not loaded yet). The total becomes the server's.
 */
export function placeInLoaded(list: readonly unknown[], place: ViewPlace): { list: unknown[]; changed: boolean } {
  const matches = matchesCard(place.cardId);
  const held = list.find(matches);
  if (held === undefined) return { list: [...list], changed: false };
  const rest = list.filter((item) => item !== held);
  if (place.viewPosition >= rest.length && place.viewTotal !== null && place.viewTotal > list.length) return { list: rest, changed: true };
  return { list: insertAt(rest, held, Math.min(place.viewPosition, rest.length)), changed: true };
}

export function placeInBoardAnswer(data: unknown, place: ViewPlace): unknown {
  const columns = boardColumns(data);
  if (!columns) return data;
  const next = columns.map((column) => {
    if (!isRecord(column) || !sameColumn(column, place.toColumnId)) return column;
    const { list, total } = cardsOf(column);
    const placed = placeInLoaded(list, place).list;
    return withCards(column, placed, place.viewTotal ?? total);
  });
  return withBoardColumns(data, next);
}

export function placeInColumnPages(data: unknown, place: ViewPlace): unknown {
  const placed = reshapePages(data, (flat) => {
    const result = placeInLoaded(flat, place);
    return result.changed ? result.list : flat;
  });
  if (place.viewTotal === null || !isRecord(placed) || !Array.isArray(placed.pages)) return placed;
  const total = place.viewTotal;
  return { ...placed, pages: placed.pages.map((page) => (isRecord(page) && typeof page.total === "number" ? { ...page, total } : page)) };
}

