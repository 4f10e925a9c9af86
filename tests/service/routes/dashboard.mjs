// The enterprise dashboard's summary (GET /dashboard/info?enterprise_uuid=&user_id=), from
// the cards of the enterprise that the user created or is responsible for: the open ones
// counted as pending or in progress, the week's meetings (cards with `meeting` true due
// from today to six days on), today's agenda (open cards due today or before, and cards
// finished today) and the priorities (open "Urgente" and "Alta" cards, urgent first).
// Unread messages add up the unread counts of the enterprise's chats the user sees;
// `my_tasks_style` is the user's stored one in the enterprise's preferences.

import { HttpError } from "../lib/http.mjs";
import { environmentRole, isPrivateCard, responsibleOf } from "../lib/cardAccess.mjs";
import { environmentById } from "../lib/cardStore.mjs";
import { signedInUser } from "../lib/state.mjs";
import { seenBy } from "./chat.mjs";

const WEEK_DAYS = 7;
const PRIORITY_ORDER = ["Urgente", "Alta"];

/** The local day "yyyy-MM-dd" of a date. */
function dayOf(date) {
  const pad = (value) => String(value).padStart(2, "0");
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

const dueDay = (card) => (typeof card.due_start === "string" ? card.due_start.slice(0, 10) : null);

function memberEnterprise(state, user, uuid) {
  const enterprise = state.enterprises.get(uuid ?? "");
  if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
  if (!(enterprise.members ?? []).includes(user.id)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
  return enterprise;
}

function inEnterprise(state, card, enterprise) {
  if (isPrivateCard(card)) return card.enterprise_id === enterprise.id;
  return card.card_pivots.some((place) => environmentById(state, place.environment_id)?.enterprise_id === enterprise.id);
}

const concernsUser = (card, user) => card.user_id === user.id || responsibleOf(card, user.id) !== undefined;

/** The card as the dashboard lists it: its first place's environment and column, with the user's level there. */
function summaryCard(state, card, user) {
  const place = card.card_pivots[0];
  const environment = place ? environmentById(state, place.environment_id) : null;
  const column = place ? state.cardStore.columns.get(place.pipeline_id) : null;
  const { id, uuid, title, priority = null, started_at = null, finished_at = null, updated_at = null, due_start = null, user_id, responsable } = card;
  return {
    id,
    uuid,
    title,
    priority,
    started_at,
    finished_at,
    updated_at,
    due_start,
    is_private: isPrivateCard(card),
    ...(isPrivateCard(card) ? { private: true, user_id, responsable } : {}),
    pipeline: column ? { name: column.name } : null,
    environment: environment ? { id: environment.id, name: environment.name, color: environment.color ?? null, photo: environment.photo ?? null } : null,
    card_pivots: card.card_pivots.map((pivot) => ({
      ...pivot,
      environment: { id: pivot.environment_id, user_permission: { role_environment: environmentRole(state, environmentById(state, pivot.environment_id) ?? {}, user.id) } },
    })),
  };
}

function summaryOf(state, enterprise, user, now) {
  const cards = [...state.cardStore.cards.values()].filter((card) => !card.deleted_at && inEnterprise(state, card, enterprise) && concernsUser(card, user));
  const open = cards.filter((card) => !card.finished_at);
  const today = dayOf(now);
  const lastMeetingDay = dayOf(new Date(now.getFullYear(), now.getMonth(), now.getDate() + WEEK_DAYS - 1));
  const view = (card) => summaryCard(state, card, user);
  const dueTodayOrBefore = (card) => dueDay(card) !== null && dueDay(card) <= today;
  const isMeeting = (card) => card.meeting === true;
  const chats = state.chats.get(enterprise.uuid)?.chats ?? [];
  const preferences = state.enterprisePreferences.get(`${user.id}:${enterprise.uuid}`);
  return {
    pending_cards: open.filter((card) => !card.started_at).length,
    progress_cards: open.filter((card) => card.started_at).length,
    unread_messages: chats.filter((chat) => seenBy(chat, user)).reduce((sum, chat) => sum + (Number(chat.unread_messages) || 0), 0),
    meets: open.filter((card) => isMeeting(card) && dueDay(card) !== null && dueDay(card) >= today && dueDay(card) <= lastMeetingDay).map(view),
    agenda: cards
      .filter((card) => !isMeeting(card) && ((!card.finished_at && dueTodayOrBefore(card)) || (card.finished_at && card.finished_at.slice(0, 10) === today)))
      .map(view),
    priorities: open
      .filter((card) => PRIORITY_ORDER.includes(card.priority))
      .sort((a, b) => PRIORITY_ORDER.indexOf(a.priority) - PRIORITY_ORDER.indexOf(b.priority))
      .map(view),
    ...(preferences?.my_tasks_style ? { my_tasks_style: preferences.my_tasks_style } : {}),
  };
}

export function dashboardRoutes(router) {
  router.get("/dashboard/info", (context) => {
    const user = signedInUser(context.state, context.headers);
    if (Number(context.query.get("user_id")) !== user.id) throw new HttpError(403, { message: "Sem permissão." });
    const enterprise = memberEnterprise(context.state, user, context.query.get("enterprise_uuid"));
    return { status: 200, body: { data: summaryOf(context.state, enterprise, user, new Date()) } };
  });
}
