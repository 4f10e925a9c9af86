// A card entry of a kanban column (a column link with its nested card), how two entries
// are told to be the same card, and the fields a face shows, which decide whether an
// entry changed for the screen.

import type { Card } from "../../cards/cardRecords";
import { remembered } from "../../kit/remembered";
import { isRecord } from "../../kit/isRecord";

export interface BoardEntry {
  id?: number | string;
  card_id?: number | string;
  card_pivot_id?: number | string;
  pipeline_id?: number | string | null;
  environment_id?: number | string | null;
  default_environment?: number | string | null;
  client_key?: string | number;
  card: Card;
  [field: string]: unknown;
}

/** The entries of a page that carry a card; others are dropped. */
export function entriesWithCard(list: readonly unknown[] | null | undefined): BoardEntry[] {
  return (list ?? []).filter((entry): entry is BoardEntry => isRecord(entry) && isRecord(entry.card));
}

function present(value: unknown): string | null {
  if (value === undefined || value === null) return null;
  const text = String(value);
  return text === "" || text === "undefined" || text === "null" ? null : text;
}

// Entries are replaced, never changed in place: what is worked out from one is kept with it.
const identities = new WeakMap<BoardEntry, readonly string[]>();
const signatures = new WeakMap<BoardEntry, string>();

/** Every key the entry is known by. */
export const identityKeys = (entry: BoardEntry): readonly string[] => remembered(identities, entry, keysOf);

function keysOf(entry: BoardEntry): readonly string[] {
  const pairs: [string, unknown][] = [
    ["pivot", entry.card_pivot_id],
    ["card", entry.card_id],
    ["card", entry.card?.id],
    ["uuid", entry.card?.uuid],
    ["clientKey", entry.client_key],
  ];
  const keys = pairs.flatMap(([kind, value]) => {
    const text = present(value);
    return text === null ? [] : [`${kind}:${text}`];
  });
  return [...new Set(keys)];
}

export function isSameCard(a: BoardEntry, b: BoardEntry): boolean {
  const keys = new Set(identityKeys(a));
  return identityKeys(b).some((key) => keys.has(key));
}

/** The card id an entry is indexed by: `card_id`, else the nested card's id, else the entry's id. */
export function entryCardId(entry: BoardEntry): string | null {
  return present(entry.card_id) ?? present(entry.card?.id) ?? present(entry.id);
}

const sortedBy = <T>(list: readonly T[], key: (item: T) => string) => [...list].map((item) => [key(item), item] as const).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));

// Every card field a face shows; a change of any of them is a change for the screen.
const FACE_FIELDS = [
  "id",
  "uuid",
  "title",
  "status",
  "updated_at",
  "progress",
  "date_conclusion",
  "priority",
  "description",
  "annotation",
  "content",
  "created_at",
  "due_start",
  "due_end",
  "is_overdue",
  "finished_at",
  "started_at",
  "last_annex",
  "parent_card_id",
  "parent_card",
  "parent",
  "card_pivots",
  "comments_count",
  "checklist_subtasks_count",
  "notes_count",
  "subtasks_count",
  "attachments_count",
  "recurrent",
  "recurrent_parent_id",
  "private",
] as const;

const userIdOf = (entry: unknown) => (isRecord(entry) ? String((isRecord(entry.user) ? entry.user.id : undefined) ?? entry.user_id ?? entry.id ?? "") : "");

/**
 * What the face shows of an entry, as text: the entry's ids and every shown card field,
 * responsibles, custom-field values and tags in a fixed order.
 */
export const entrySignature = (entry: BoardEntry): string => remembered(signatures, entry, signatureOf);

function signatureOf(entry: BoardEntry): string {
  const card = entry.card;
  const tags = card.label_cards_active ?? (card.label_cards as unknown[] | undefined) ?? [];
  return JSON.stringify([
    entry.card_id,
    entry.id,
    entry.card_pivot_id,
    entry.pipeline_id,
    FACE_FIELDS.map((field) => card[field] ?? null),
    sortedBy(card.responsable ?? [], userIdOf),
    sortedBy(Array.isArray(card.inputs) ? card.inputs : [], (input) => (isRecord(input) ? `${String(input.name)}::${String(input.type)}::${String(input.input_card_id ?? input.id)}` : "")),
    sortedBy(Array.isArray(tags) ? tags : [], (tag) => (isRecord(tag) ? String(tag.label_card_id ?? tag.id) : "")),
  ]);
}
