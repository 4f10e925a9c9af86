// Live card changes applied to the board's memory: field patches of "card-updated" and
// "cards-batch-updated", a deleted card, a delete that failed, and a card moved in from
// another environment. A card the board does not hold changes nothing.

import { mergeInputValue, normalizeInput } from "../../cards/cardCache";
import { entryCardId, type BoardEntry } from "./boardEntries";
import type { BoardMemory } from "./boardMemory";
import { isRecord } from "../../kit/isRecord";

type Fields = Record<string, unknown>;

const PATCHED_FIELDS = [
  "title",
  "description",
  "annotation",
  "content",
  "priority",
  "date",
  "date_conclusion",
  "due_date",
  "progress",
  "subtasks_count",
  "checklist_subtasks_count",
  "notes_count",
  "comments_count",
  "responsable",
  "label_cards_active",
  "last_annex",
  "attachments_count",
] as const;
const EMPTY_AS_NULL = new Set(["priority", "due_date"]);

const idText = (value: unknown): string | null => (typeof value === "number" || (typeof value === "string" && value !== "") ? String(value) : null);

/** Where the card is: through the index, else by scanning every column (by `card_id`, `id` or `card.id`). */
export function findEntry(memory: BoardMemory, cardId: unknown): { key: string; index: number } | null {
  const id = idText(cardId);
  if (id === null) return null;
  const matches = (entry: BoardEntry) => [entry.card_id, entry.id, entry.card?.id].some((value) => idText(value) === id);
  const indexed = memory.columnOfCard(id);
  const candidates = indexed === undefined ? [...memory.allLists().keys()] : [indexed, ...[...memory.allLists().keys()].filter((key) => key !== indexed)];
  for (const key of candidates) {
    const index = memory.cards(key).findIndex(matches);
    if (index >= 0) return { key, index };
  }
  return null;
}

/** The card with the update's fields that are present; `partial_inputs` merged one by one. */
export function patchedCard(card: BoardEntry["card"], update: Fields): BoardEntry["card"] {
  const next: Fields = { ...card };
  for (const field of PATCHED_FIELDS) {
    if (!(field in update)) continue;
    const value = update[field];
    next[field] = EMPTY_AS_NULL.has(field) && value === "" ? null : value;
  }
  if (Array.isArray(update.inputs)) next.inputs = update.inputs;
  else if (Array.isArray(update.partial_inputs)) {
    next.inputs = update.partial_inputs.filter(isRecord).reduce<unknown[]>((inputs, input) => mergeInputValue(inputs, normalizeInput(input)), Array.isArray(card.inputs) ? card.inputs : []);
  }
  return next as BoardEntry["card"];
}

/** Applies field updates, each found by its `card_id`, `id` or `card.id`; one new list per column touched. */
export function applyCardUpdates(memory: BoardMemory, updates: readonly unknown[]): void {
  const lists = new Map<string, BoardEntry[]>();
  for (const update of updates) {
    if (!isRecord(update)) continue;
    const id = update.card_id ?? update.id ?? (isRecord(update.card) ? update.card.id : undefined);
    const found = findEntry(memory, id);
    if (!found) continue;
    const list = lists.get(found.key) ?? [...memory.cards(found.key)];
    const entry = list[found.index];
    list[found.index] = { ...entry, card: patchedCard(entry.card, update) };
    lists.set(found.key, list);
  }
  lists.forEach((list, key) => memory.setCards(key, list));
}

/** Takes the card off every column; the column it sat in counts one card less. */
export function removeCard(memory: BoardMemory, cardId: unknown): void {
  for (let found = findEntry(memory, cardId); found; found = findEntry(memory, cardId)) {
    const { key, index } = found;
    memory.setCards(key, memory.cards(key).filter((_, at) => at !== index));
    memory.shiftTotal(key, -1);
  }
}

/** Puts the card back at the top of its column when it is not there; the column counts one more. */
export function restoreCard(memory: BoardMemory, columnKey: string | undefined, card: unknown): void {
  if (!columnKey || !isRecord(card)) return;
  const entry = (isRecord(card.card) ? card : { ...card, card_id: card.id, card }) as BoardEntry;
  if (findEntry(memory, entryCardId(entry))) return;
  memory.setCards(columnKey, [entry, ...memory.cards(columnKey)]);
  memory.shiftTotal(columnKey, 1);
}

/** A card moved here from another environment goes to the top of its new column, which then has at least two pages. */
export function moveCardIn(memory: BoardMemory, cardId: unknown, fromKey: string | undefined, toKey: string | undefined, toPipelineId: unknown): void {
  if (!toKey) return;
  const found = findEntry(memory, cardId);
  if (!found) return;
  const entry = memory.cards(found.key)[found.index];
  memory.setCards(found.key, memory.cards(found.key).filter((_, at) => at !== found.index));
  memory.shiftTotal(fromKey ?? found.key, -1);
  const moved: BoardEntry = { ...entry, pipeline_id: toPipelineId as BoardEntry["pipeline_id"], card: { ...entry.card, pipeline_id: toPipelineId as number } };
  memory.setCards(toKey, [moved, ...memory.cards(toKey)]);
  memory.shiftTotal(toKey, 1);
  memory.atLeastLoadedPages(toKey, 2);
}
