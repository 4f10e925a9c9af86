// An environment's board as the kanban and the other views read it, from the one card
// store under its access rule: the visible columns with their first card page, one
// column's pages (page numbers, or an `after` cursor, which wins), the environment's card
// feed, and the empty-field flag. Every list is filtered by `search` (in the title), the
// `filters` object (JSON text: responsible, priority, tags with `no_tags`, status,
// created_by and the date ranges) and sorted by "sort" (the column order) or
// "created_at", either order. A control path generates a board (lib/boardGenerator.mjs).

import { HttpError } from "../lib/http.mjs";
import { mayActOnCard } from "../lib/cardAccess.mjs";
import { columnItem } from "../lib/cardEvents.mjs";
import { generateBoard } from "../lib/boardGenerator.mjs";
import { requireEnvironment } from "../lib/environmentRecords.mjs";
import { requireColumn } from "../lib/cardWrites.mjs";
import { userRoute } from "../lib/userRoute.mjs";

const BOARD_PER_PAGE = 8;
const FEED_PER_PAGE = 30;
const MAX_PER_PAGE = 500;

const isRecord = (value) => typeof value === "object" && value !== null && !Array.isArray(value);
const texts = (value) => (Array.isArray(value) ? value.map(String) : []);

function whole(query, name, fallback, least = 1) {
  const text = query.get(name);
  if (text === null || text === "") return fallback;
  const number = Number(text);
  if (!Number.isInteger(number) || number < least) throw new HttpError(422, { message: `${name}: a whole number from ${least}` });
  return number;
}

/** The list view of a query: search, filters and sort. */
function listView(query, sortName) {
  let filters = {};
  const text = query.get("filters");
  if (text) {
    try {
      filters = JSON.parse(text);
    } catch {
      throw new HttpError(422, { message: "filters: JSON text of an object" });
    }
    if (!isRecord(filters)) throw new HttpError(422, { message: "filters: JSON text of an object" });
  }
  const sortBy = query.get(sortName) ?? "sort";
  const order = query.get("order") ?? "asc";
  if (!["sort", "created_at"].includes(sortBy)) throw new HttpError(422, { message: `${sortName}: "sort" or "created_at"` });
  if (!["asc", "desc"].includes(order)) throw new HttpError(422, { message: 'order: "asc" or "desc"' });
  return { search: (query.get("search") ?? "").trim().toLowerCase(), filters, sortBy, order };
}

const statusOf = (card) => (card.finished_at ? "completed" : card.started_at ? "in_progress" : "pending");
const day = (stamp) => (typeof stamp === "string" ? stamp.slice(0, 10) : null);
const inRange = (stamp, from, to) => {
  if (!from && !to) return true;
  const date = day(stamp);
  return date !== null && (!from || date >= from) && (!to || date <= to);
};

function matchesFilters(card, filters) {
  const listed = (name, values) => {
    const wanted = texts(filters[name]);
    return wanted.length === 0 || values.some((value) => wanted.includes(String(value)));
  };
  const tagIds = (card.label_cards_active ?? []).map((tag) => tag.label_card_id);
  const tags = texts(filters.tags);
  const noTags = Number(filters.no_tags) === 1;
  const tagsMatch = (tags.length === 0 && !noTags) || tagIds.some((id) => tags.includes(String(id))) || (noTags && tagIds.length === 0);
  return (
    tagsMatch &&
    listed("responsible", (card.responsable ?? []).map((entry) => entry.user_id ?? entry.user?.id)) &&
    listed("priority", card.priority ? [card.priority] : []) &&
    listed("status", [statusOf(card)]) &&
    listed("created_by", [card.user_id]) &&
    inRange(card.due_start, filters.duedate_from, filters.duedate_to) &&
    inRange(card.created_at, filters.created_from, filters.created_to) &&
    inRange(card.finished_at, filters.conclusion_from, filters.conclusion_to)
  );
}

function ordered(items, { sortBy, order }) {
  const key = sortBy === "created_at" ? (item) => String(item.card.created_at ?? "") : (item) => item.sort_card;
  const sign = order === "desc" ? -1 : 1;
  return items.sort((a, b) => {
    const [x, y] = [key(a), key(b)];
    return (x < y ? -1 : x > y ? 1 : 0) * sign || (a.card_pivot_id - b.card_pivot_id) * sign;
  });
}

/** A card in a column as `ordered` sorts it; the column item is made only for what an answer sends. */
const listed = (card, place) => ({ card, place, card_pivot_id: place.id, sort_card: place.sort_card ?? 0 });

function itemOf({ card, place }) {
  const item = columnItem(card, place);
  item.card.inputs ??= card.content_inputs ?? [];
  return item;
}

/** The cards the user may see in the environment, by column id, filtered and sorted (as `listed` pairs). */
function listedByColumn(state, user, environment, view) {
  const byColumn = new Map();
  for (const card of state.cardStore.cards.values()) {
    const place = (card.card_pivots ?? []).find((pivot) => pivot.environment_id === environment.id);
    if (!place || !mayActOnCard(state, card, user.id, "view")) continue;
    if (view.search && !String(card.title ?? "").toLowerCase().includes(view.search)) continue;
    if (!matchesFilters(card, view.filters)) continue;
    if (!byColumn.has(place.pipeline_id)) byColumn.set(place.pipeline_id, []);
    byColumn.get(place.pipeline_id).push(listed(card, place));
  }
  for (const items of byColumn.values()) ordered(items, view);
  return byColumn;
}

/** The view of a request body: `sort_by`, `order`, `search`, and `filters` as an object or its JSON text. */
export function bodyView(body) {
  const query = new URLSearchParams();
  for (const name of ["sort_by", "order", "search"]) if (typeof body[name] === "string" && body[name] !== "") query.set(name, body[name]);
  if (body.filters !== undefined && body.filters !== null) query.set("filters", typeof body.filters === "string" ? body.filters : JSON.stringify(body.filters));
  return listView(query, "sort_by");
}

/** One column's items as the user sees them under the view. */
export const columnItemsUnder = (state, user, environment, columnId, view) => (listedByColumn(state, user, environment, view).get(columnId) ?? []).map(itemOf);

const columnsOf = (state, environment) =>
  [...state.cardStore.columns.values()].filter((column) => column.environment_id === environment.id).sort((a, b) => (a.sort ?? 0) - (b.sort ?? 0));

function numberedPage(items, page, perPage) {
  const start = (page - 1) * perPage;
  return { data: items.slice(start, start + perPage).map(itemOf), total: items.length, current_page: page, last_page: Math.max(1, Math.ceil(items.length / perPage)) };
}

/** A cursor is the offset of the next item; any other text is refused. */
function cursorPage(items, after, perPage) {
  if (!/^o\d+$/.test(after)) throw new HttpError(422, { message: "after: a cursor of this service" });
  const start = Number(after.slice(1));
  const end = start + perPage;
  const hasMore = end < items.length;
  return { data: items.slice(start, end).map(itemOf), total: items.length, next_cursor: hasMore ? `o${end}` : "", has_more: hasMore };
}

function board(context, user) {
  const { state, query } = context;
  const environment = requireEnvironment(state, user, context.params.id);
  const view = listView(query, "sort_by");
  const perPage = Math.min(whole(query, "per_page", BOARD_PER_PAGE), MAX_PER_PAGE);
  const page = whole(query, "page", 1);
  const items = listedByColumn(state, user, environment, view);
  return {
    pipelines: columnsOf(state, environment).map((column) => ({ hide: 0, ...column, cards: numberedPage(items.get(column.id) ?? [], page, perPage) })),
  };
}

function columnCards(context, user) {
  const { state, query } = context;
  const column = requireColumn(state.cardStore, context.params.id);
  const environment = requireEnvironment(state, user, column.environment_id);
  const perPage = Math.min(whole(query, "per_page", BOARD_PER_PAGE), MAX_PER_PAGE);
  const items = listedByColumn(state, user, environment, listView(query, "sortBy")).get(column.id) ?? [];
  const after = query.get("after");
  return { card_pivot: after ? cursorPage(items, after, perPage) : numberedPage(items, whole(query, "nextPage", 1), perPage) };
}

/** With `from` or `to`: the cards due in the range, or with `overlap` 1 whose due span meets it. */
function inFeedRange(item, from, to, overlap) {
  if (!from && !to) return true;
  const start = day(item.card.due_start);
  const end = day(item.card.due_end) ?? start;
  if (start === null) return false;
  if (!overlap) return inRange(start, from, to);
  return (!to || start <= to) && (!from || end >= from);
}

function cardFeed(context, user) {
  const { state, query } = context;
  const environment = requireEnvironment(state, user, context.params.id);
  const perPage = Math.min(whole(query, "per_page", FEED_PER_PAGE), MAX_PER_PAGE);
  const [from, to, overlap] = [query.get("from"), query.get("to"), query.get("overlap") === "1"];
  const visible = new Set(columnsOf(state, environment).filter((column) => !column.hide).map((column) => column.id));
  const items = ordered(
    [...listedByColumn(state, user, environment, listView(query, "sortBy")).entries()]
      .filter(([columnId]) => visible.has(columnId))
      .flatMap(([, list]) => list)
      .filter((item) => inFeedRange(item, from, to, overlap)),
    listView(query, "sortBy"),
  );
  return { card_pivot: cursorPage(items, query.get("after") || "o0", perPage) };
}

/** Whether the environment hides empty custom fields on the details, and the setting's id. */
function hiddenInputNull(context, user) {
  const environment = requireEnvironment(context.state, user, context.query.get("environment_id"));
  const hidden = Boolean(environment.hide_input_null);
  return { ishidden: hidden, id: { id: environment.id } };
}

export function boardRoutes(router) {
  router.get("/environment/:id/board", userRoute(board));
  router.get("/environment/:id/cards", userRoute(cardFeed));
  router.get("/pipeline/cards/:id", userRoute(columnCards));
  router.get("/hiddeninputnull", userRoute(hiddenInputNull));
}

export function boardControlRoutes(router) {
  router.post("/board/generate", (context) => ({ status: 200, body: generateBoard(context.state, context.body ?? {}) }));
}
