// Chats: the sidebar's chat list, the directories, one chat, its messages and an
// environment's chat, read from `state.chats` per enterprise (the X-Enterprise-Id
// header; fixtures/chats.json at start). A chat with `members` (user ids) is seen by
// those users only, one without by every member of its enterprise. Writes: a message,
// a direct chat found or made, a channel, each user's notification level of a chat
// (kept in `state.chatLevels`), a chat hidden from the sidebar or shown again, the
// favourite flag, and each user's sidebar layout (`styles`, by user id).

import { HttpError, bearerToken } from "../lib/http.mjs";
import { userForToken } from "../lib/state.mjs";
import { idOf, requireEnvironment, signedInUser } from "../lib/environmentRecords.mjs";

const PER_PAGE = 20;
const MAX_TEXT_LENGTH = 10_000;
const MAX_NAME_LENGTH = 120;

export const seenBy = (chat, user) => !Array.isArray(chat.members) || chat.members.includes(user.id);

/** The chat record store of an enterprise, made empty on first write. */
function chatStore(state, uuid) {
  if (!state.chats.has(uuid)) state.chats.set(uuid, { chats: [], hidden: [], messages: {}, styles: {} });
  return state.chats.get(uuid);
}

/** The request's enterprise and user, for a signed-in member of it. */
function enterpriseScope({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  const uuid = headers["x-enterprise-id"];
  const enterprise = typeof uuid === "string" ? state.enterprises.get(uuid) : undefined;
  if (!enterprise) throw new HttpError(404, { message: "Empresa não encontrada." });
  if (!(enterprise.members ?? []).includes(user.id)) throw new HttpError(403, { message: "Sem acesso a esta empresa." });
  return { user, enterprise, store: chatStore(state, uuid) };
}

/** The other person of a direct chat: its other member, else the user its avatar names. */
function directPartner(chat, user) {
  if (Array.isArray(chat.members)) return chat.members.find((id) => id !== user.id) ?? user.id;
  return chat.avatar?.user_id ?? null;
}

/** A chat as the user reads it, with the user's level; a direct chat made here is named after the other person. */
function chatAnswer(state, chat, user) {
  const { members: _members, ...rest } = chat;
  const fields = { ...rest, notification_level: chatLevel(state, user, chat) };
  if (chat.kind !== "direct" || !Array.isArray(chat.members)) return fields;
  const partner = state.users.get(directPartner(chat, user));
  return {
    ...fields,
    name: partner?.name ?? fields.name,
    avatar: { kind: "user", user_id: partner?.id ?? null, photo: partner?.photo ?? null, color: partner?.color ?? null },
  };
}

const LEVELS = new Set(["all", "mentions", "none"]);

/** The user's notification level of a chat: the one the user set, else the fixture's, else "all". */
export function chatLevel(state, user, chat) {
  return state.chatLevels.get(`${user.id}:${chat.id}`) ?? chat.notification_level ?? "all";
}

/** The chats of every enterprise the user belongs to. */
export function chatsOfUser(state, user) {
  return [...state.enterprises.values()]
    .filter((enterprise) => (enterprise.members ?? []).includes(user.id) && state.chats.has(enterprise.uuid))
    .flatMap((enterprise) => state.chats.get(enterprise.uuid).chats.filter((chat) => seenBy(chat, user)));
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

function visibleChats({ state }, { store, user }) {
  return store.chats.filter((chat) => seenBy(chat, user)).map((chat) => chatAnswer(state, chat, user));
}

function findChat({ store, user }, id) {
  const chat = store.chats.find((candidate) => String(candidate.id) === id && seenBy(candidate, user));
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

const allStores = (state) => [...state.chats.values()];

function nextChatId(state) {
  return Math.max(100, ...allStores(state).flatMap((store) => store.chats.map((chat) => chat.id))) + 1;
}

function nextMessageId(state) {
  const ids = allStores(state).flatMap((store) => Object.values(store.messages).flatMap((messages) => messages.map((message) => message.id)));
  return Math.max(1000, ...ids) + 1;
}

function requiredText(value, field, maxLength) {
  const text = typeof value === "string" ? value.trim() : "";
  if (text === "" || text.length > maxLength) throw new HttpError(422, { message: `The ${field} field is required.`, errors: { [field]: [`The ${field} field is required.`] } });
  return text;
}

/** Adds a chat with no messages yet to the enterprise's store. */
function addChat({ state }, { store }, fields) {
  const chat = { id: nextChatId(state), is_favorite: false, notification_level: "all", unread_messages: 0, unread_mentions: 0, last_message: null, ...fields };
  store.chats.push(chat);
  return chat;
}

function postMessage(context) {
  const scope = enterpriseScope(context);
  const chat = findChat(scope, context.params.id);
  const text = requiredText(context.body?.content?.text, "text", MAX_TEXT_LENGTH);
  const message = {
    id: nextMessageId(context.state),
    chat_id: chat.id,
    sent_at: new Date().toISOString(),
    author: { id: scope.user.id, name: scope.user.name },
    content: { text },
  };
  (scope.store.messages[String(chat.id)] ??= []).push(message);
  chat.last_message = message;
  return { status: 201, body: { data: message } };
}

function directChat(context) {
  const scope = enterpriseScope(context);
  const partnerId = idOf(context.body?.user_id);
  if (partnerId === null) throw new HttpError(422, { message: "The user id field is required." });
  if (!(scope.enterprise.members ?? []).includes(partnerId)) throw new HttpError(422, { message: "O usuário não pertence a esta empresa." });
  const existing = scope.store.chats.find((chat) => chat.kind === "direct" && seenBy(chat, scope.user) && directPartner(chat, scope.user) === partnerId);
  if (existing) return { status: 200, body: { data: chatAnswer(context.state, existing, scope.user) } };
  const chat = addChat(context, scope, {
    name: context.state.users.get(partnerId)?.name ?? "",
    kind: "direct",
    members: partnerId === scope.user.id ? [partnerId] : [scope.user.id, partnerId],
  });
  return { status: 201, body: { data: chatAnswer(context.state, chat, scope.user) } };
}

function createChannel(context) {
  const scope = enterpriseScope(context);
  const name = requiredText(context.body?.name, "name", MAX_NAME_LENGTH);
  const chat = addChat(context, scope, { name, kind: "channel", created_by: scope.user.id });
  return { status: 201, body: { data: chatAnswer(context.state, chat, scope.user) } };
}

/** GET /environment/{id}/chat: the chat whose `environment.id` is the environment's, else null. */
function environmentChat(context) {
  const { state } = context;
  const user = signedInUser(context);
  const environment = requireEnvironment(state, user, context.params.id);
  const enterprise = [...state.enterprises.values()].find((candidate) => candidate.id === environment.enterprise_id);
  const chats = enterprise ? (state.chats.get(enterprise.uuid)?.chats ?? []) : [];
  const chat = chats.find((candidate) => candidate.kind === "environment" && candidate.environment?.id === environment.id);
  return { status: 200, body: { data: chat ? chatAnswer(state, chat, user) : null } };
}

const isRecord = (value) => typeof value === "object" && value !== null && !Array.isArray(value);

/** POST /chats/{id}/toggle-list: hides a shown chat, shows a hidden one. */
function toggleListing(context) {
  const scope = enterpriseScope(context);
  const chat = findChat(scope, context.params.id);
  const { store } = scope;
  const hidden = store.hidden.includes(chat.id);
  store.hidden = hidden ? store.hidden.filter((id) => id !== chat.id) : [...store.hidden, chat.id];
  return { status: 200, body: { data: { id: chat.id, action: hidden ? "shown" : "hidden" } } };
}

/** PUT /chats/chats-style: keeps the user's layout as sent, which must be an object. */
function saveChatsStyle(context) {
  const scope = enterpriseScope(context);
  const style = context.body?.chats_style;
  if (!isRecord(style)) throw new HttpError(422, { message: "The chats style field is invalid." });
  scope.store.styles[scope.user.id] = style;
  return { status: 200, body: { data: { chats_style: style } } };
}

function toggleFavorite(context) {
  const scope = enterpriseScope(context);
  const chat = findChat(scope, context.params.id);
  chat.is_favorite = chat.is_favorite !== true;
  return { status: 200, body: { data: { id: chat.id, is_favorite: chat.is_favorite } } };
}

export function chatRoutes(router) {
  router.get("/chats", (context) => {
    const scope = enterpriseScope(context);
    const visible = visibleChats(context, scope).filter((chat) => !scope.store.hidden.includes(chat.id));
    const style = scope.store.styles[scope.user.id] ?? { sort: {} };
    return { status: 200, body: { data: { ...lists(visible), chats_style: style } } };
  });

  router.put("/chats/chats-style", saveChatsStyle);

  router.get("/chats/directories", (context) => {
    return { status: 200, body: { data: lists(visibleChats(context, enterpriseScope(context))) } };
  });

  router.post("/chats/direct", directChat);
  router.post("/chats/channel", createChannel);

  router.get("/chats/:id", (context) => {
    const scope = enterpriseScope(context);
    return { status: 200, body: { data: chatAnswer(context.state, findChat(scope, context.params.id), scope.user) } };
  });

  router.post("/chats/:id/toggle-list", toggleListing);
  router.post("/chats/:id/favorite", toggleFavorite);

  router.put("/chats/:id/notification-level", (context) => {
    const scope = enterpriseScope(context);
    const chat = findChat(scope, context.params.id);
    const level = context.body?.level;
    if (!LEVELS.has(level)) throw new HttpError(422, { message: "The level field is invalid." });
    context.state.chatLevels.set(`${scope.user.id}:${chat.id}`, level);
    return { status: 200, body: { success: true, data: { id: chat.id, notification_level: level } } };
  });

  router.get("/chats/:id/messages", (context) => {
    const scope = enterpriseScope(context);
    const chat = findChat(scope, context.params.id);
    const messages = scope.store.messages[String(chat.id)] ?? [];
    const page = positiveInteger(context.query.get("page"), 1);
    const perPage = positiveInteger(context.query.get("per_page"), PER_PAGE);
    return { status: 200, body: { data: { paginate: messagePage(messages, page, perPage) } } };
  });

  router.post("/chats/:id/messages", postMessage);

  router.get("/environment/:id/chat", environmentChat);
}
