// The user's task list of an enterprise (GET /card/inbox-subtask with `user_id` and
// `enterprise_id`): the cards of the enterprise's environments the user is responsible for,
// and the private tasks the user made or is responsible for, newest first, 20 a page.
// Filters: `private_tasks` ("private" or "public"), `expired` ("yes": due and not done;
// "no": the others), `upcoming` ("yes": due later; "no": without a due date) and
// `completed` ("yes", "no", else all). The counts cover the whole filtered list.

import { HttpError } from "../lib/http.mjs";
import { isPrivateCard, mayActOnCard, privateStanding, responsibleOf } from "../lib/cardAccess.mjs";
import { cardEnvironments } from "../lib/cardStore.mjs";
import { idOf, requireEnterprise } from "../lib/environmentRecords.mjs";
import { userRoute } from "../lib/userRoute.mjs";

const PER_PAGE = 20;

function ownTasks(state, user, enterprise) {
  return [...state.cardStore.cards.values()].filter((card) => {
    if (card.deleted_at || !mayActOnCard(state, card, user.id, "view")) return false;
    if (isPrivateCard(card)) return privateStanding(card, user.id) !== null && (card.enterprise_id ?? enterprise.id) === enterprise.id;
    return responsibleOf(card, user.id) !== undefined && cardEnvironments(state, card).some((environment) => environment.enterprise_id === enterprise.id);
  });
}

const isDone = (card) => Boolean(card.finished_at);
const dueTime = (card) => (card.due_start ? Date.parse(card.due_start) : null);
const isOverdue = (card, now) => !isDone(card) && dueTime(card) !== null && dueTime(card) < now;

const FILTERS = {
  private_tasks: { private: (card) => isPrivateCard(card), public: (card) => !isPrivateCard(card) },
  expired: { yes: (card, now) => isOverdue(card, now), no: (card, now) => !isOverdue(card, now) },
  upcoming: { yes: (card, now) => dueTime(card) !== null && dueTime(card) >= now, no: (card) => dueTime(card) === null },
  completed: { yes: isDone, no: (card) => !isDone(card) },
};

function rowOf(state, card) {
  const pivot = card.card_pivots?.[0];
  return {
    card,
    card_pivots_filtered: card.card_pivots ?? [],
    default_environment: pivot?.default_environment ?? null,
    path: cardEnvironments(state, card)[0]?.name ?? "",
    due_start: card.due_start ?? null,
    priority: card.priority ?? null,
    finished_at: card.finished_at ?? null,
    started_at: card.started_at ?? null,
    user_id: card.user_id,
    private: isPrivateCard(card),
  };
}

function myTasks({ state, query }, user) {
  if (idOf(query.get("user_id")) !== user.id) throw new HttpError(403, { message: "Lista de outro usuário." });
  const enterprise = requireEnterprise(state, user, query.get("enterprise_id"));
  const now = Date.now();
  const chosen = Object.entries(FILTERS).flatMap(([name, choices]) => choices[query.get(name)] ?? []);
  const rows = ownTasks(state, user, enterprise)
    .filter((card) => chosen.every((keep) => keep(card, now)))
    .sort((a, b) => b.id - a.id);
  const page = Math.max(1, idOf(query.get("page")) ?? 1);
  const more = rows.length > page * PER_PAGE;
  return {
    tasks: { data: rows.slice((page - 1) * PER_PAGE, page * PER_PAGE).map((card) => rowOf(state, card)), current_page: page, next_page_url: more ? `/card/inbox-subtask?page=${page + 1}` : null },
    completed_count: rows.filter(isDone).length,
    not_completed_count: rows.filter((card) => !isDone(card)).length,
  };
}

export function myTaskRoutes(router) {
  router.get("/card/inbox-subtask", userRoute(myTasks));
}
