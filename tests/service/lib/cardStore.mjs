// The stand-in's one card store: the columns and tags of environments, and cards with
// their column links (`card_pivots`), loaded from the fixtures' `columns`, `tags` and
// `cards`. A private task is a card with `private` true and no links; its `user_id` is
// its creator and `responsable` lists its responsibles with their `role`. Environments
// stay in `state.environments`, each with `members` and `roles` (user id → level; a
// member without one is an "owner").

export function createCardStore() {
  return {
    columns: new Map(), // id → column { id, uuid, name, environment_id, sort, ... }
    tags: new Map(), // id → tag { id, name, color, environment_id }
    cards: new Map(), // id → card with `card_pivots`, `responsable`, `history`, `comments`, ...
    bulkActions: new Map(), // id → bulk-action record (lib/bulkActions.mjs)
    nextBulkActionId: 1,
    failNextBulkAction: false,
    trash: { cards: new Map(), columns: new Map() }, // uuid → a trashed card or column (lib/cardWrites.mjs)
    notes: new Map(), // id → a card's note { id, card_id, title, description, version, ... } (routes/cardNotes.mjs)
    // the last ids given to new cards, columns, custom fields, their options, card values, notes, tags and field files
    lastIds: { cards: 5000, columns: 900, inputs: 300, options: 3000, contents: 60000, notes: 8000, tags: 400, files: 70000 },
    lastPivotId: 1000,
    lastHistoryId: 90000,
  };
}

/** A new id of that kind (a key of `lastIds`) above every id given so far: ids are never reused. */
export function nextStoreId(store, kind) {
  store.lastIds[kind] += 1;
  return store.lastIds[kind];
}

function requireId(record, kind) {
  if (!Number.isInteger(record.id) || record.id <= 0) throw new Error(`a fixture ${kind} needs a positive integer id`);
}

/** Adds a fixture's columns, tags and cards. */
export function loadCards(store, data) {
  for (const column of data.columns ?? []) {
    requireId(column, "column");
    store.columns.set(column.id, structuredClone(column));
  }
  for (const tag of data.tags ?? []) {
    requireId(tag, "tag");
    store.tags.set(tag.id, structuredClone(tag));
  }
  for (const card of data.cards ?? []) {
    requireId(card, "card");
    if (typeof card.uuid !== "string") throw new Error(`fixture card ${card.id} needs a uuid`);
    store.cards.set(card.id, { card_pivots: [], responsable: [], label_cards_active: [], history: [], comments: [], ...structuredClone(card) });
  }
}

export const environmentById = (state, id) => [...state.environments.values()].find((environment) => environment.id === id) ?? null;

export function cardByUuid(store, uuid) {
  return [...store.cards.values()].find((card) => card.uuid === uuid) ?? null;
}

/** A card named by its id (a number or digit text) or its uuid. */
export function findCard(store, ref) {
  if (typeof ref === "number") return store.cards.get(ref) ?? null;
  const text = String(ref ?? "");
  return /^\d+$/.test(text) ? (store.cards.get(Number(text)) ?? null) : cardByUuid(store, text);
}

/** The environments a card lives in, in the order of its links. */
export function cardEnvironments(state, card) {
  const ids = [...new Set((card.card_pivots ?? []).map((place) => place.environment_id))];
  return ids.map((id) => environmentById(state, id)).filter(Boolean);
}

/** The card's ancestors, from the top. */
export function ancestorsOf(store, card) {
  const chain = [];
  const seen = new Set([card.id]);
  for (let parent = store.cards.get(card.parent_card_id); parent && !seen.has(parent.id); parent = store.cards.get(parent.parent_card_id)) {
    seen.add(parent.id);
    chain.unshift(parent);
  }
  return chain;
}
