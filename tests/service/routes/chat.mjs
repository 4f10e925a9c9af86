// Chats: the sidebar's chat list, the directories, one chat and its messages, read from
// fixtures/chats.json per enterprise (the X-Enterprise-Id header). Only each user's
// notification level of a chat changes (kept in `state.chatLevels`).

import { readFileSync } from "node:fs";
import { HttpError, bearerToken } from "../lib/http.mjs";
import { userForToken } from "../lib/state.mjs";

const CHATS_BY_ENTERPRISE = JSON.parse(readFileSync(new URL("../fixtures/chats.json", import.meta.url), "utf8")).chatsByEnterprise;
const PER_PAGE = 20;
const NO_CHATS = { chats: [], hidden: [], messages: {} };

/** The fixture chats of the request's enterprise, for a signed-in member of it. */
function enterpriseChats({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  const uuid = headers["x-enterprise-id"];
  const enterprise = typeof uuid === "string" ? state.enterprises.get(uuid) : undefined;
  if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
  if (!(enterprise.members ?? []).includes(user.id)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
  return Object.hasOwn(CHATS_BY_ENTERPRISE, uuid) ? CHATS_BY_ENTERPRISE[uuid] : NO_CHATS;
}

const LEVELS = new Set(["all", "mentions", "none"]);

/** The user's notification level of a chat: the one the user set, else the fixture's, else "all". */
export function chatLevel(state, user, chat) {
  return state.chatLevels.get(`${user.id}:${chat.id}`) ?? chat.notification_level ?? "all";
}

/** The chats of every enterprise the user belongs to. */
export function chatsOfUser(state, user) {
  return [...state.enterprises.values()]
    .filter((enterprise) => (enterprise.members ?? []).includes(user.id) && Object.hasOwn(CHATS_BY_ENTERPRISE, enterprise.uuid))
    .flatMap((enterprise) => CHATS_BY_ENTERPRISE[enterprise.uuid].chats);
}

const isShared = (chat) => chat.is_shared === true && (chat.enterprises ?? []).length > 0;

/** The five lists of the chat list and the directories; a favourite is listed under favourites only. */
function lists(chats) {
  const grouped = { favorites: [], directs: [], environments: [], channel: [], connections: [] };
  for (const chat of chats) {
    if (chat.is_favorite) grouped.favorites.push(chat);
    else if (chat.kind === "direct") grouped.directs.push(chat);
    else if (chat.kind === "environment") grouped.environments.push(chat);
    else if (isShared(chat)) grouped.connections.push(chat);
    else grouped.channel.push(chat);
  }
  return grouped;
}

function findChat(data, id) {
  const chat = data.chats.find((candidate) => String(candidate.id) === id);
  if (!chat) throw new HttpError(404, { message: "Conversa não encontrada." });
  return chat;
}

function positiveInteger(text, fallback) {
  const value = Number(text);
  return Number.isInteger(value) && value > 0 ? value : fallback;
}

/** Page 1 holds the newest messages; every page is in the order they were sent. */
function messagePage(messages, page, perPage) {
  const lastPage = Math.max(1, Math.ceil(messages.length / perPage));
  const end = messages.length - (page - 1) * perPage;
  const data = end > 0 ? messages.slice(Math.max(0, end - perPage), end) : [];
  return { data, current_page: page, last_page: lastPage, per_page: perPage, total: messages.length };
}

export function chatRoutes(router) {
  router.get("/chats", (context) => {
    const data = enterpriseChats(context);
    const visible = data.chats.filter((chat) => !data.hidden.includes(chat.id));
    return { status: 200, body: { data: { ...lists(visible), chats_style: { sort: {} } } } };
  });

  router.get("/chats/directories", (context) => {
    return { status: 200, body: { data: lists(enterpriseChats(context).chats) } };
  });

  router.get("/chats/:id", (context) => {
    return { status: 200, body: { data: findChat(enterpriseChats(context), context.params.id) } };
  });

  router.put("/chats/:id/notification-level", (context) => {
    const chat = findChat(enterpriseChats(context), context.params.id);
    const level = context.body?.level;
    if (!LEVELS.has(level)) throw new HttpError(422, { message: "The level field is invalid." });
    const user = userForToken(context.state, bearerToken(context.headers));
    context.state.chatLevels.set(`${user.id}:${chat.id}`, level);
    return { status: 200, body: { success: true, data: { id: chat.id, notification_level: level } } };
  });

  router.get("/chats/:id/messages", (context) => {
    const data = enterpriseChats(context);
    const chat = findChat(data, context.params.id);
    const messages = data.messages[String(chat.id)] ?? [];
    const page = positiveInteger(context.query.get("page"), 1);
    const perPage = positiveInteger(context.query.get("per_page"), PER_PAGE);
    return { status: 200, body: { data: { paginate: messagePage(messages, page, perPage) } } };
  });
}
