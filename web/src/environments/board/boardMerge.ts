// Reading the board answer into the board's memory: the columns shown and their keys,
// each column's page state, and its card list merged with what the board holds.

import { hasValue } from "../../cards/cardFields";
import type { Pipeline } from "../records/boardRecords";
import { entriesWithCard, entrySignature, identityKeys, type BoardEntry } from "./boardEntries";
import { isRecord } from "../../kit/isRecord";

export const PER_PAGE = 8;

type Fields = Record<string, unknown>;
const numberOr = (value: unknown, fallback: number | null): number | null => (typeof value === "number" && Number.isFinite(value) ? value : fallback);

/** The columns of a board answer (`pipelines`, `columns` or the list itself) by `sort`, hidden ones left out. */
export function visibleColumns(answer: unknown): Pipeline[] {
  const list = Array.isArray(answer) ? answer : isRecord(answer) ? (answer.pipelines ?? answer.columns) : null;
  if (!Array.isArray(list)) return [];
  return (list.filter(isRecord) as Pipeline[])
    .filter((column) => !column.hide || Number(column.hide) === 0)
    .sort((a, b) => (Number(a.sort) || 0) - (Number(b.sort) || 0));
}

/** "col-" + the client key the column had (its own, or the one it was created under), else + its id. */
export function columnKeyOf(column: Pick<Pipeline, "id" | "client_key">, clientKeys: ReadonlyMap<string, string>): string {
  const own = column.client_key === undefined || column.client_key === null || column.client_key === "" ? undefined : String(column.client_key);
  const clientKey = own ?? clientKeys.get(String(column.id));
  return `col-${clientKey ?? column.id}`;
}

export interface PageState {
  current_page: number | null;
  last_page: number | null;
  total: number;
  has_more: boolean;
  next_cursor: string | null;
}

/** The page of a column in a board answer: `cards` as a page object, else a bare list. */
function cardsPageOf(column: Fields): Fields {
  return isRecord(column.cards) ? column.cards : { data: Array.isArray(column.cards) ? column.cards : [] };
}

export const incomingCards = (column: Fields): BoardEntry[] => entriesWithCard(cardsPageOf(column).data as unknown[] | undefined);

/** The column's page state from its board page; `previous` when nothing changed. */
export function nextPageState(column: Fields, loadedPages: number, previous: PageState | undefined): PageState {
  const page = cardsPageOf(column);
  const received = Array.isArray(page.data) ? page.data.length : 0;
  let next: PageState;
  if ("next_cursor" in page) {
    const cursor = typeof page.next_cursor === "string" && page.next_cursor !== "" ? page.next_cursor : null;
    next = { current_page: null, last_page: null, total: numberOr(page.total, received) ?? received, has_more: page.has_more === true, next_cursor: cursor };
  } else {
    const total = numberOr(page.total, null) ?? numberOr(column.cards_count, null) ?? numberOr(column.total_cards, null) ?? received;
    const current = Math.max(numberOr(page.current_page, null) ?? numberOr(column.current_page, null) ?? loadedPages, previous?.current_page ?? 1);
    const last = numberOr(page.last_page, null) ?? numberOr(column.last_page, null) ?? (total > 0 ? Math.ceil(total / PER_PAGE) : 1);
    next = { current_page: current, last_page: last, total, has_more: current < last, next_cursor: null };
  }
  const same = previous && (Object.keys(next) as (keyof PageState)[]).every((field) => previous[field] === next[field]);
  return same ? previous : next;
}

const fieldKey = (input: Fields) => `${String(input.name ?? "").toLowerCase()}::${String(input.type ?? "")}`;

/** The incoming entry, keeping the held custom-field values where the incoming value is empty. */
export function withHeldValues(incoming: BoardEntry, held: BoardEntry): BoardEntry {
  const inputs = incoming.card.inputs;
  const heldInputs = held.card.inputs;
  if (!Array.isArray(inputs) || !Array.isArray(heldInputs)) return incoming;
  const heldByField = new Map(heldInputs.filter(isRecord).map((input) => [fieldKey(input), input]));
  let changed = false;
  const merged = inputs.map((input) => {
    if (!isRecord(input) || hasValue(input.value)) return input;
    const kept = heldByField.get(fieldKey(input));
    if (!kept || !hasValue(kept.value)) return input;
    changed = true;
    return { ...input, value: kept.value };
  });
  return changed ? { ...incoming, card: { ...incoming.card, inputs: merged } } : incoming;
}

function withoutDuplicates(list: readonly BoardEntry[]): BoardEntry[] {
  const seen = new Set<string>();
  return list.filter((entry) => {
    const keys = identityKeys(entry);
    if (keys.some((key) => seen.has(key))) return false;
    keys.forEach((key) => seen.add(key));
    return true;
  });
}

interface ColumnMerge {
  incoming: readonly BoardEntry[];
  held: readonly BoardEntry[];
  /** Whether another column holds the card. */
  heldElsewhere: (entry: BoardEntry) => boolean;
  loadedPages: number;
}

/**
 * The column's new list: incoming cards other columns hold are dropped, held values kept;
 * one page replaces the list, more pages only append cards not yet held. The held list
 * itself is answered while nothing the faces show changed.
 */
export function mergeColumnCards({ incoming, held, heldElsewhere, loadedPages }: ColumnMerge): readonly BoardEntry[] {
  const heldByKey = new Map<string, BoardEntry>();
  for (const entry of held) for (const key of identityKeys(entry)) if (!heldByKey.has(key)) heldByKey.set(key, entry);
  const heldMatch = (entry: BoardEntry) => identityKeys(entry).map((key) => heldByKey.get(key)).find((match) => match !== undefined);
  const arriving = incoming
    .filter((entry) => !heldElsewhere(entry))
    .map((entry) => {
      const match = heldMatch(entry);
      return match ? withHeldValues(entry, match) : entry;
    });
  const next = loadedPages <= 1 ? withoutDuplicates(arriving) : [...held, ...arriving.filter((entry) => heldMatch(entry) === undefined)];
  return keepingUnchanged(next, held);
}

/** `next`, or `held` when they show the same; entries that show the same keep their held object. */
export function keepingUnchanged(next: readonly BoardEntry[], held: readonly BoardEntry[]): readonly BoardEntry[] {
  if (next.length === held.length && next.every((entry, at) => entry === held[at])) return held;
  const heldBySignature = new Map(held.map((entry) => [entrySignature(entry), entry]));
  let same = next.length === held.length;
  const kept = next.map((entry, at) => {
    const match = heldBySignature.get(entrySignature(entry)) ?? entry;
    if (match !== held[at]) same = false;
    return match;
  });
  return same ? held : kept;
}
