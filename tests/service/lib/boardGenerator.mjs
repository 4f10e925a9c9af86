// The one board generator of the stand-in's test data: it replaces an environment's columns
// and cards with `columns` × `cards` generated ones, the same for the same input after a
// reset. Without options the cards are bare (no tags, responsibles, dates, values or rows
// below them), the board the kanban benchmark measures. Options add, by the card's place
// in the board:
// - `tags`: so many tags of the environment, one on each card (every tags+1-th card none);
// - `responsibles`: the environment's first so many members, one a card in turn;
// - `due_from` (a date, "2026-01-01") and `due_days` (365): due dates spread over those
//   days, every third card ending one to five days after it starts;
// - `fields`: so many custom fields (text, number and a select of three options in turn),
//   each with a value on every card;
// - `subtasks`, `checklist_items`, `comments`: so many of each a card, as real rows (the
//   subtasks and checklist items are cards below it in its column) with the card's counts.

import { HttpError } from "./http.mjs";
import { environmentById, nextStoreId } from "./cardStore.mjs";
import { fieldsOf } from "./customFields.mjs";
import { markBulkChange } from "./changeLog.mjs";

const PRIORITIES = [null, "Alta", "Média", "Baixa", "Urgente"];
const BASE_TIME = Date.UTC(2026, 0, 1, 9, 0, 0);
const DAY_MS = 24 * 60 * 60 * 1000;
const COUNTS = ["columns", "cards", "tags", "responsibles", "fields", "subtasks", "checklist_items", "comments"];
const FIELD_TYPES = ["text", "number", "select"];
const CHILD_KINDS = [
  { option: "subtasks", prefix: "sub", label: "Subtarefa", checklist: 0, counter: "subtasks_count" },
  { option: "checklist_items", prefix: "check", label: "Item", checklist: 1, counter: "checklist_subtasks_count" },
];
const TAG_COLORS = ["#e53935", "#1e88e5", "#43a047", "#fb8c00", "#8e24aa", "#00897b"];

function readOptions(body) {
  const options = { tags: 0, responsibles: 0, fields: 0, subtasks: 0, checklist_items: 0, comments: 0, due_from: null, due_days: 365, ...body };
  for (const name of COUNTS) {
    if (!Number.isInteger(options[name]) || options[name] < 0) throw new HttpError(400, { message: `${name}: a whole number` });
  }
  if (!Number.isInteger(options.due_days) || options.due_days < 1) throw new HttpError(400, { message: "due_days: a whole number from 1" });
  if (options.due_from !== null && !/^\d{4}-\d{2}-\d{2}$/.test(String(options.due_from))) throw new HttpError(400, { message: "due_from: a date (YYYY-MM-DD)" });
  return options;
}

/** "YYYY-MM-DD HH:MM:SS", as the service writes due dates. */
const dueText = (time) => new Date(time).toISOString().slice(0, 19).replace("T", " ");

function clearEnvironment(store, environment) {
  for (const column of [...store.columns.values()]) if (column.environment_id === environment.id) store.columns.delete(column.id);
  for (const card of [...store.cards.values()]) if (card.card_pivots.some((pivot) => pivot.environment_id === environment.id)) store.cards.delete(card.id);
  store.lastPivotId = Math.max(store.lastPivotId, ...[...store.cards.values()].flatMap((card) => card.card_pivots.map((pivot) => pivot.id)));
}

function bareCard(store, environment, column, { id, uuid, title, index, sort, parentId = null }) {
  return {
    id,
    uuid,
    title,
    description: null,
    user_id: environment.members?.[0] ?? null,
    parent_card_id: parentId,
    priority: PRIORITIES[sort % PRIORITIES.length],
    finished_at: null,
    started_at: null,
    due_start: null,
    due_end: null,
    created_at: new Date(BASE_TIME + index * 60_000).toISOString(),
    updated_at: new Date(BASE_TIME).toISOString(),
    card_pivots: [{ id: (store.lastPivotId += 1), card_id: id, environment_id: environment.id, pipeline_id: column.id, default_environment: environment.id, sort_card: sort }],
    responsable: [],
    label_cards_active: [],
    history: [],
    comments: [],
  };
}

function makeTags(store, environment, count) {
  return Array.from({ length: count }, (_, t) => {
    const tag = { id: nextStoreId(store, "tags"), name: `Etiqueta ${t + 1}`, color: TAG_COLORS[t % TAG_COLORS.length], environment_id: environment.id };
    store.tags.set(tag.id, tag);
    return tag;
  });
}

function makeFields(store, environment, count) {
  return Array.from({ length: count }, (_, f) => {
    const type = FIELD_TYPES[f % FIELD_TYPES.length];
    const field = { id: nextStoreId(store, "inputs"), name: `Campo ${f + 1}`, type, sort: f, hide: 0, view_option: "BOTH", environment_id: environment.id, relation_environment_id: null, option_selects: [] };
    if (type === "select") {
      field.option_selects = ["Baixo", "Médio", "Alto"].map((content) => ({ id: nextStoreId(store, "options"), content, color: null, input_card_id: field.id }));
    }
    fieldsOf(environment).push(field);
    return field;
  });
}

function fieldValue(store, field, index) {
  const option = field.option_selects.length > 0 ? field.option_selects[index % field.option_selects.length] : null;
  const content = option ? option.content : field.type === "number" ? String((index * 37) % 1000) : `Valor ${index + 1}`;
  return { id: nextStoreId(store, "contents"), input_card_id: field.id, content, option_select_id: option?.id ?? null, option_select: option ? { id: option.id, content: option.content, color: option.color } : null };
}

function dressCard(store, card, index, options, extras) {
  if (extras.tags.length > 0 && index % (extras.tags.length + 1) !== extras.tags.length) {
    card.label_cards_active = [{ id: (store.lastHistoryId += 1), label_card_id: extras.tags[index % (extras.tags.length + 1)].id }];
  }
  if (extras.people.length > 0) card.responsable = [{ user_id: extras.people[index % extras.people.length], role: null }];
  if (options.due_from !== null) {
    const start = Date.parse(`${options.due_from}T12:00:00Z`) + ((index * 7919) % options.due_days) * DAY_MS;
    card.due_start = dueText(start);
    card.due_end = dueText(index % 3 === 0 ? start + (1 + (index % 5)) * DAY_MS : start);
  }
  if (extras.fields.length > 0) card.content_inputs = extras.fields.map((field) => fieldValue(store, field, index));
}

function addComments(card, count, author, nextId) {
  card.comments = Array.from({ length: count }, (_, n) => ({
    id: nextId(),
    uuid: `${card.uuid}-comment-${n}`,
    card_id: card.id,
    comment: `Comentário ${n + 1} em ${card.title}`,
    name_user: author?.name ?? null,
    user_id: author?.id ?? null,
    mentions: [],
    created_at: card.created_at,
  }));
  card.comments_count = count;
}

/** The subtasks and checklist items of each card, after every card of the board so its ids stay put. */
function addChildren(store, environment, parents, columnsById, options) {
  const sorts = new Map(); // column id → next sort
  for (const parent of parents) {
    const column = columnsById.get(parent.card_pivots[0].pipeline_id);
    for (const { option, prefix, label, checklist, counter } of CHILD_KINDS) {
      if (options[option] === 0) continue;
      for (let n = 0; n < options[option]; n += 1) {
        const id = (store.lastIds.cards += 1);
        const sort = sorts.get(column.id) ?? options.cards;
        sorts.set(column.id, sort + 1);
        const child = bareCard(store, environment, column, { id, uuid: `${parent.uuid}-${prefix}-${n}`, title: `${label} ${n + 1} de ${parent.title}`, index: id, sort, parentId: parent.id });
        store.cards.set(id, { ...child, checklist });
      }
      parent[counter] = options[option];
    }
  }
}

/** Replaces the environment's columns and cards with a generated board; answers the columns made and the card count. */
export function generateBoard(state, body) {
  const { environment_id: environmentId, ...rest } = body;
  const environment = environmentById(state, environmentId);
  if (!environment) throw new HttpError(404, { message: "Ambiente não encontrado." });
  const options = readOptions(rest);
  const { columns, cards } = options;
  const store = state.cardStore;
  clearEnvironment(store, environment);
  const extras = {
    tags: makeTags(store, environment, options.tags),
    people: (environment.members ?? []).slice(0, options.responsibles),
    fields: makeFields(store, environment, options.fields),
  };
  const author = state.users.get(environment.members?.[0]) ?? null;
  let commentId = Math.max(7000, ...[...store.cards.values()].flatMap((card) => card.comments.map((comment) => comment.id)));
  const made = [];
  const parents = [];
  for (let c = 0; c < columns; c += 1) {
    const id = (store.lastIds.columns += 1);
    const column = { id, uuid: `gen-column-${environment.id}-${c}`, name: `Coluna ${c + 1}`, environment_id: environment.id, sort: c, color: null, photo: null, hide: 0 };
    store.columns.set(id, column);
    made.push(column);
    for (let m = 0; m < cards; m += 1) {
      const index = c * cards + m;
      const card = bareCard(store, environment, column, { id: (store.lastIds.cards += 1), uuid: `gen-card-${environment.id}-${c}-${m}`, title: `Cartão ${c + 1}.${m + 1}`, index, sort: m });
      dressCard(store, card, index, options, extras);
      if (options.comments > 0) addComments(card, options.comments, author, () => (commentId += 1));
      store.cards.set(card.id, card);
      parents.push(card);
    }
  }
  addChildren(store, environment, parents, new Map(made.map((column) => [column.id, column])), options);
  markBulkChange(state.changes);
  return { columns: made.map(({ id, uuid, name }) => ({ id, uuid, name })), cards: columns * cards };
}
