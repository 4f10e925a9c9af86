// The signed-in user's inbox: the items of the fixture's `notifications` that belong to the
// user, paged newest first and filtered by `status` and `enterprise_uuid` (an item's
// `inbox_enterprise_id`, when set, lists it in that enterprise's inbox in place of its own). Reading, archiving
// and their "all" forms change the items; a read is published on the user's channel as the
// server does ("notification.read", "notification.read_all").

import { HttpError, bearerToken } from "../lib/http.mjs";
import { publishTo } from "../lib/channels.mjs";
import { userForToken } from "../lib/state.mjs";

const PER_PAGE = 20;
const STATUSES = new Set(["inbox", "archived"]);

function signedInUser({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

const newestFirst = (a, b) => String(b.created_at ?? "").localeCompare(String(a.created_at ?? "")) || b.id - a.id;

/** The enterprise named by a uuid; undefined for none, 404 for an unknown one. */
function enterpriseOf(state, uuid) {
  if (typeof uuid !== "string" || uuid === "") return undefined;
  const enterprise = state.enterprises.get(uuid);
  if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
  return enterprise;
}

const listedIn = (item) => item.inbox_enterprise_id ?? item.enterprise_id;

/** The user's items, of that enterprise's inbox (and those of none) when one is named. */
function inboxOf(state, user, enterprise) {
  return state.notifications.filter((item) => item.user_id === user.id && (!enterprise || listedIn(item) == null || listedIn(item) === enterprise.id));
}

function positiveInteger(text, fallback) {
  const value = Number(text);
  return Number.isInteger(value) && value > 0 ? value : fallback;
}

function findItem(state, user, id) {
  const item = state.notifications.find((candidate) => candidate.user_id === user.id && String(candidate.id) === id);
  if (!item) throw new HttpError(404, { message: "Notificação não encontrada." });
  return item;
}

function answerOf(item) {
  const { user_id: _owner, inbox_enterprise_id: _inbox, ...fields } = item;
  return fields;
}

/** A route that changes one item of the user's inbox. */
function changeOne(change) {
  return (context) => {
    const user = signedInUser(context);
    const item = findItem(context.state, user, context.params.id);
    change(item, user, context);
    return { status: 200, body: { success: true, data: answerOf(item) } };
  };
}

/** Changes every item of the user's inbox in the request's enterprise; answers the user and enterprise. */
function changeAll(context, change) {
  const user = signedInUser(context);
  const enterprise = enterpriseOf(context.state, context.headers["x-enterprise-id"]);
  const items = inboxOf(context.state, user, enterprise);
  items.forEach(change);
  return { user, enterprise, updated: items.length };
}

const allChanged = (updated) => ({ status: 200, body: { success: true, updated } });

export function notificationRoutes(router) {
  router.get("/notifications", (context) => {
    const user = signedInUser(context);
    const status = context.query.get("status");
    if (status !== null && !STATUSES.has(status)) throw new HttpError(422, { message: "The status field is invalid." });
    const enterprise = enterpriseOf(context.state, context.query.get("enterprise_uuid"));
    const items = inboxOf(context.state, user, enterprise)
      .filter((item) => status === null || (status === "archived") === (item.archived === true))
      .sort(newestFirst);
    const page = positiveInteger(context.query.get("page"), 1);
    const lastPage = Math.max(1, Math.ceil(items.length / PER_PAGE));
    const data = items.slice((page - 1) * PER_PAGE, page * PER_PAGE).map(answerOf);
    return { status: 200, body: { data: { data, current_page: page, last_page: lastPage, per_page: PER_PAGE, total: items.length } } };
  });

  router.post(
    "/notifications/:id/verify",
    changeOne((item, user, { realtime }) => {
      item.verified = true;
      publishTo(realtime, { user: user.id }, "notification.read", { notification_id: item.id, card_id: item.card_id ?? null });
    }),
  );

  router.post("/notifications/verify-all", (context) => {
    const { user, enterprise, updated } = changeAll(context, (item) => (item.verified = true));
    publishTo(context.realtime, { user: user.id }, "notification.read_all", { enterprise_id: enterprise?.id ?? null });
    return allChanged(updated);
  });

  router.post("/notifications/:id/archive", changeOne((item) => (item.archived = true)));
  router.post("/notifications/:id/unarchive", changeOne((item) => (item.archived = false)));
  router.post("/notifications/archive-all", (context) => allChanged(changeAll(context, (item) => (item.archived = true)).updated));
  router.post("/notifications/unarchive-all", (context) => allChanged(changeAll(context, (item) => (item.archived = false)).updated));
}
