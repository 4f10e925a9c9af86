// The signed-in user's language, theme and notification preferences, kept per user and
// shared by the user's devices; the notification preferences list the user's chats with
// their levels, paged.

import { HttpError, bearerToken } from "../lib/http.mjs";
import { userForToken } from "../lib/state.mjs";
import { chatLevel, chatsOfUser } from "./chat.mjs";

const THEMES = new Set(["light", "dark", "system"]);
const MAX_LANGUAGE_LENGTH = 35;
const CHANNELS_PER_PAGE = 20;
const MAX_CHANNELS_PER_PAGE = 100;
const SNOOZE_MS = 14 * 24 * 3_600_000;

const isRecord = (value) => typeof value === "object" && value !== null && !Array.isArray(value);

function positiveInteger(text, fallback, max = Number.MAX_SAFE_INTEGER) {
  const value = Number(text);
  return Number.isInteger(value) && value > 0 ? Math.min(value, max) : fallback;
}

/** The user's chats with their levels, one page of them. */
function channelsPage(state, user, query) {
  const chats = chatsOfUser(state, user);
  const page = positiveInteger(query.get("channels_page"), 1);
  const perPage = positiveInteger(query.get("channels_per_page"), CHANNELS_PER_PAGE, MAX_CHANNELS_PER_PAGE);
  const data = chats
    .slice((page - 1) * perPage, page * perPage)
    .map((chat) => ({ id: chat.id, name: chat.name, kind: chat.kind, notification_level: chatLevel(state, user, chat) }));
  return { data, meta: { current_page: page, last_page: Math.max(1, Math.ceil(chats.length / perPage)), per_page: perPage, total: chats.length } };
}

/** The stored record with the change: each field replaced, the schedule's fields one by one. */
function mergedNotifications(stored = {}, change) {
  const dnd = isRecord(change.dnd) ? { ...(isRecord(stored.dnd) ? stored.dnd : {}), ...change.dnd } : stored.dnd;
  return dnd === undefined ? { ...stored, ...change } : { ...stored, ...change, dnd };
}

function signedInUser({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

function setPreference(user, field, value) {
  user.preferences = { ...user.preferences, [field]: value };
}

export function preferenceRoutes(router) {
  router.get("/user-language", (context) => {
    const user = signedInUser(context);
    return { status: 200, body: { language: user.preferences?.language ?? "pt-BR" } };
  });

  router.post("/user-language", (context) => {
    const user = signedInUser(context);
    const language = context.body?.language;
    if (typeof language !== "string" || language.trim() === "" || language.length > MAX_LANGUAGE_LENGTH) {
      throw new HttpError(422, { message: "The language field is invalid." });
    }
    setPreference(user, "language", language.trim());
    return { status: 200, body: { message: "Idioma atualizado.", language: user.preferences.language } };
  });

  router.get("/user-theme", (context) => {
    const user = signedInUser(context);
    return { status: 200, body: { desktop_theme: user.preferences?.desktop_theme ?? "system" } };
  });

  router.post("/user-theme", (context) => {
    const user = signedInUser(context);
    const theme = context.body?.theme;
    if (!THEMES.has(theme)) throw new HttpError(422, { message: "The theme field is invalid." });
    setPreference(user, "desktop_theme", theme);
    return { status: 200, body: { message: "Tema atualizado.", desktop_theme: theme } };
  });

  router.get("/user-preferences", (context) => {
    const user = signedInUser(context);
    const notifications = user.preferences?.notifications ?? {};
    return { status: 200, body: { data: { notifications, channels: channelsPage(context.state, user, context.query) } } };
  });

  router.post("/user-preferences", (context) => {
    const user = signedInUser(context);
    const change = context.body?.notifications;
    if (!isRecord(change)) throw new HttpError(422, { message: "The notifications field must be an object." });
    setPreference(user, "notifications", mergedNotifications(user.preferences?.notifications, change));
    return { status: 200, body: { message: "Preferências atualizadas." } };
  });

  router.post("/user-preferences/snooze-reminder", (context) => {
    const user = signedInUser(context);
    setPreference(user, "reminder_snoozed_until", new Date(Date.now() + SNOOZE_MS).toISOString());
    return { status: 200, body: { message: "Lembrete adiado." } };
  });
}
