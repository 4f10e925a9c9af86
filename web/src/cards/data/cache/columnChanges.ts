// Putting a card into a column, taking it out and patching it there, in the cached board
// and column queries of an environment (used by live card events). Only a card really
// added to or removed from a list moves a column's total, so a change that arrives twice
// counts once. Filtered queries are refetched instead of inserted into: the server
// decides whether the card belongs there.

import type { QueryClient, QueryKey } from "@tanstack/react-query";
import { boardColumns, columnCards, columnTotal, flattenPages, idText, insertAt, isPaged, itemCardId, itemMatches, mapPagedCards, mapSome, reshapePages, withBoardColumns, withColumnCards, type CardItem, type CardTarget, type Fields } from "./cardItems";
import { allOfFamily } from "./patchFamilies";
import { isRecord } from "../../../kit/isRecord";

export interface ColumnPlace {
  environmentId: unknown;
  /** Without a column, every column of the environment. */
  columnId?: unknown;
}

type ListChange = (list: unknown[]) => unknown[];

function isEmptyKeyPart(value: unknown): boolean {
  if (value === null || value === undefined || value === "") return true;
  if (Array.isArray(value)) return value.every(isEmptyKeyPart);
  return isRecord(value) && Object.values(value).every(isEmptyKeyPart);
}

/** Board key: [.., search 4, .., filters 7, from 8, to 9]; column key: [.., search 3, .., filters 6, range 7], one later in the eleven-part layout. */
export function isFilteredQuery(key: QueryKey): boolean {
  if (key[0] === "environment-board") return [4, 7, 8, 9].some((at) => !isEmptyKeyPart(key[at]));
  const shift = key.length >= 11 ? 1 : 0;
  return [3, 6, 7].some((at) => !isEmptyKeyPart(key[at + shift]));
}

const sameId = (a: unknown, b: unknown) => idText(a) !== null && idText(a) === idText(b);

function queriesOfPlace(client: QueryClient, family: "environment-board" | "pipeline-cards-by-column", place: ColumnPlace) {
  return allOfFamily(client, family).filter(
    ({ key }) => sameId(key[1], place.environmentId) && (family === "environment-board" || place.columnId === undefined || sameId(key[2], place.columnId)),
  );
}

function itemTarget(item: CardItem): CardTarget {
  const card = isRecord(item.card) ? item.card : {};
  return { cardId: itemCardId(item) ?? undefined, cardUuid: card.uuid ?? item.uuid };
}

/** A column's card list changed by `change`; its total moves by the change in length. */
function changeBoardColumn(column: unknown, change: ListChange): unknown {
  const list = columnCards(column);
  if (!isRecord(column) || !list) return column;
  const next = change([...list]);
  if (next.length === list.length && next.every((item, at) => item === list[at])) return column;
  const total = columnTotal(column);
  const base = total ?? list.length;
  return withColumnCards(column, next, isRecord(column.cards) ? Math.max(0, base + next.length - list.length) : undefined);
}

function changeBoard(data: unknown, place: ColumnPlace, change: ListChange): unknown {
  const columns = boardColumns(data);
  if (!columns) return data;
  const next = mapSome(columns, (column) =>
    isRecord(column) && (place.columnId === undefined || sameId(column.id, place.columnId)) ? changeBoardColumn(column, change) : column,
  );
  return next === columns ? data : withBoardColumns(data, next);
}

function changeColumnQuery(data: unknown, change: ListChange): unknown {
  const unchangedOr = (list: unknown[], next: unknown[]) => (next.length === list.length && next.every((item, at) => item === list[at]) ? list : next);
  if (isPaged(data)) return reshapePages(data, (list) => unchangedOr(list, change([...list])));
  if (!isRecord(data) || !Array.isArray(data.cards)) return data;
  const next = unchangedOr(data.cards, change([...data.cards]));
  if (next === data.cards) return data;
  const total = typeof data.total === "number" ? { total: Math.max(0, data.total + next.length - data.cards.length) } : {};
  return { ...data, cards: next, ...total };
}

function changeEverywhere(client: QueryClient, place: ColumnPlace, change: ListChange, refetchFiltered: boolean): void {
  const plans = [
    { family: "environment-board" as const, apply: (data: unknown) => changeBoard(data, place, change) },
    { family: "pipeline-cards-by-column" as const, apply: (data: unknown) => changeColumnQuery(data, change) },
  ];
  for (const { family, apply } of plans) {
    for (const { key } of queriesOfPlace(client, family, place)) {
      if (refetchFiltered && isFilteredQuery(key)) {
        void client.invalidateQueries({ queryKey: key, exact: true });
        continue;
      }
      const data = client.getQueryData(key);
      const next = data === undefined ? data : apply(data);
      if (next !== data) client.setQueryData(key, next);
    }
  }
}

/** Inserts the item at the position in the column, unless the column already holds the card. */
export function insertCardIntoColumn(client: QueryClient, place: ColumnPlace & { columnId: unknown }, item: CardItem, position?: unknown): void {
  const target = itemTarget(item);
  changeEverywhere(client, place, (list) => (list.some((held) => itemMatches(held, target)) ? list : insertAt(list, item, position)), true);
}

/** Removes the card's items from the column; nothing moves when it was not there. */
export function removeCardFromColumn(client: QueryClient, place: ColumnPlace, target: CardTarget): void {
  changeEverywhere(client, place, (list) => list.filter((held) => !itemMatches(held, target)), false);
}

/** Replaces the card's items in the column with the updater's result. */
export function patchCardInColumn(client: QueryClient, place: ColumnPlace, target: CardTarget, update: (item: Fields) => Fields): void {
  const patch = (held: unknown) => (isRecord(held) && itemMatches(held, target) ? update(held) : held);
  for (const { key } of queriesOfPlace(client, "environment-board", place)) {
    const data = client.getQueryData(key);
    const next = changeBoard(data, place, (list) => list.map(patch));
    if (next !== data) client.setQueryData(key, next);
  }
  for (const { key } of queriesOfPlace(client, "pipeline-cards-by-column", place)) {
    const data = client.getQueryData(key);
    const next = isPaged(data) ? mapPagedCards(data, patch) : changeColumnQuery(data, (list) => list.map(patch));
    if (next !== data) client.setQueryData(key, next);
  }
}

/** Refetches the environment's filtered board and column queries: the server decides what they hold. */
export function refetchFilteredColumnQueries(client: QueryClient, environmentId: unknown): void {
  for (const family of ["environment-board", "pipeline-cards-by-column"] as const) {
    for (const { key } of queriesOfPlace(client, family, { environmentId })) {
      if (isFilteredQuery(key)) void client.invalidateQueries({ queryKey: key, exact: true });
    }
  }
}

/** The card's first item in the place's board queries, else in its column queries. */
export function findColumnItem(client: QueryClient, place: ColumnPlace, target: CardTarget): CardItem | undefined {
  const inColumn = (column: unknown) => place.columnId === undefined || (isRecord(column) && sameId(column.id, place.columnId));
  for (const { key } of queriesOfPlace(client, "environment-board", place)) {
    for (const column of boardColumns(client.getQueryData(key)) ?? []) {
      const item = inColumn(column) ? columnCards(column)?.find((held) => itemMatches(held, target)) : undefined;
      if (isRecord(item)) return item;
    }
  }
  for (const { key } of queriesOfPlace(client, "pipeline-cards-by-column", place)) {
    const data = client.getQueryData(key);
    const list = isPaged(data) ? flattenPages(data) : isRecord(data) && Array.isArray(data.cards) ? data.cards : [];
    const item = list.find((held) => itemMatches(held, target));
    if (isRecord(item)) return item;
  }
  return undefined;
}
