// What the task pickers, the move dialogs and the sharing box read: an environment's columns
// (the visible ones, or every one with the hidden ones, or the first), every environment the
// user reaches with its columns, and the enterprise's cards the asker may see, searched by
// title and paged.

import { mayActOnCard } from "../lib/cardAccess.mjs";
import { environmentsOfUser, requireEnterprise, requireEnvironment } from "../lib/environmentRecords.mjs";
import { userRoute } from "../lib/userRoute.mjs";
import { cardView } from "./cards.mjs";

const CARDS_PER_PAGE = 20;

function columnsOf(state, environment, { hidden }) {
  return [...state.cardStore.columns.values()]
    .filter((column) => column.environment_id === environment.id && (hidden || !column.hide))
    .sort((a, b) => (a.sort ?? 0) - (b.sort ?? 0) || a.id - b.id)
    .map((column) => ({ hide: 0, color: null, photo: null, ...column }));
}

function environmentsWithColumns({ state }, user) {
  const environment = environmentsOfUser(state, user).map(({ id, uuid, name, color = null, photo = null }) => ({ id, uuid, name, color, photo }));
  return { environment: environment.map((entry) => ({ ...entry, pipelines: columnsOf(state, entry, { hidden: false }) })) };
}

const firstColumn = ({ state, params }, user) => ({ column: columnsOf(state, requireEnvironment(state, user, params.id), { hidden: false })[0] ?? null });

const columnsRoute = (hidden) => userRoute(({ state, params }, user) => ({ pipelines: columnsOf(state, requireEnvironment(state, user, params.id), { hidden }) }));

function pageOf(query) {
  const page = Number(query.get("page") ?? "1");
  return Number.isInteger(page) && page > 0 ? page : 1;
}

/** The cards of the enterprise's environments and its private tasks that the user may see, newest id last. */
function enterpriseCards({ state, params, query }, user) {
  const enterprise = requireEnterprise(state, user, params.id);
  const environmentIds = new Set([...state.environments.values()].filter((environment) => environment.enterprise_id === enterprise.id).map(({ id }) => id));
  const search = (query.get("search") ?? "").trim().toLowerCase();
  const cards = [...state.cardStore.cards.values()]
    .filter((card) => (card.card_pivots ?? []).some((place) => environmentIds.has(place.environment_id)) || card.enterprise_id === enterprise.id)
    .filter((card) => mayActOnCard(state, card, user.id, "view") && String(card.title ?? "").toLowerCase().includes(search))
    .sort((a, b) => a.id - b.id);
  const page = pageOf(query);
  const data = cards.slice((page - 1) * CARDS_PER_PAGE, page * CARDS_PER_PAGE).map((card) => cardView(state, card, user));
  const more = page * CARDS_PER_PAGE < cards.length;
  return { card: { data, current_page: page, per_page: CARDS_PER_PAGE, total: cards.length, next_page_url: more ? `/card/all-card/${enterprise.id}?page=${page + 1}` : null } };
}

export function cardPickerRoutes(router) {
  router.get("/pipeline/get-all/:id", columnsRoute(true));
  router.get("/pipeline/first/:id", userRoute(firstColumn));
  router.get("/environment/pipeline", userRoute(environmentsWithColumns));
  router.get("/card/all-card/:id", userRoute(enterpriseCards));
  router.get("/pipeline/:id", columnsRoute(false));
}
