// The stand-in's in-memory state and the fixture loader.

import { randomBytes } from "node:crypto";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { createCardStore, loadCards } from "./cardStore.mjs";
import { createNoteStore, loadNotes } from "./noteStore.mjs";
import { HttpError, bearerToken } from "./http.mjs";
import { createChangeLog, markBulkChange } from "./changeLog.mjs";
import { loadReleases } from "./releases.mjs";
import { loadAiSettings } from "../routes/adminAi.mjs";
import { loadEnvironmentModels } from "../routes/adminTemplates.mjs";
import { createViewStore } from "../routes/viewFilters.mjs";

const MAX_RECORDED_REQUESTS = 1000;
const FIXTURES_DIR = fileURLToPath(new URL("../fixtures/", import.meta.url));

export function createState() {
  return {
    users: new Map(), // id → user record, with its password
    tokens: new Map(), // bearer token → user id
    staff: new Map(), // id → staff account of the admin console, with its password; apart from users
    adminTokens: new Map(), // console bearer token → { staffId, expiresAt }
    dashboard: { days: [], plans: [], numbers: [] }, // the console dashboard's figures (routes/adminDashboard.mjs)
    userSessions: new Map(), // bearer token → session id
    nextSessionId: 1,
    enterprises: new Map(), // uuid → enterprise record with its `members` (user ids)
    environments: new Map(), // uuid → environment record with its `members` (user ids) and `roles`
    environmentTrash: new Map(), // uuid → a deleted environment with its `deleted_at` (routes/environments.mjs)
    folders: new Map(), // id → folder { id, name, emoji, color, parent_id, enterprise_id } (routes/folders.mjs)
    favorites: new Map(), // user id → Set of the ids of the user's favourite environments
    sidebarStyles: new Map(), // user id → the user's `sidebar_style` object
    viewRows: new Map(), // id → { id, all_view_id, user_id, environment_id }: a view enabled for a user
    viewStore: createViewStore(), // default and session filters, saved views, column visibility (routes/viewFilters.mjs)
    cardStore: createCardStore(), // columns, tags, cards and bulk actions (lib/cardStore.mjs)
    noteStore: createNoteStore(), // the users' own notes, note folders and notes layouts (lib/noteStore.mjs)
    annexes: new Map(), // card uuid → the card's attachments, newest first (routes/annexes.mjs)
    editorMedia: new Map(), // id → a rich-text editor file with its owner and bytes (routes/editorMedia.mjs)
    spreadsheetJobs: [], // spreadsheet import and export jobs, oldest first (routes/spreadsheets.mjs)
    changes: createChangeLog(), // the change sequence and log of GET /sync (lib/changeLog.mjs)
    presenceConnections: new Map(), // heartbeat connection id → { userId, device, state }
    aiSettings: new Map(), // conversation context → the console's global base prompt (routes/adminAi.mjs)
    environmentModels: new Map(), // id → environment template with its `status` (routes/adminTemplates.mjs)
    modelCategories: new Map(), // id → template category (routes/adminTemplates.mjs)
    releases: [], // desktop releases with their assets (routes/releases.mjs)
    notifications: [], // inbox items, each with the `user_id` it belongs to
    chats: new Map(), // enterprise uuid → { chats, hidden (chat ids), messages (chat id → messages, oldest first), styles (user id → layout) } (routes/chat.mjs)
    chatLevels: new Map(), // "<user id>:<chat id>" → the chat's notification level set by that user
    environmentPreferences: new Map(), // user id → the user's task-details layout in environments (routes/environments.mjs)
    cardModels: [], // task templates made from cards (routes/cards.mjs)
    whatsappNumbers: [], // the enterprises' WhatsApp numbers, from the fixtures' `whatsapp_numbers`
    enterprisePreferences: new Map(), // "<user id>:<enterprise uuid>" → the user's preferences there (routes/enterprisePreferences.mjs)
    googleCodes: new Map(), // code of the fake Google authorisation → { clientId, redirectUri, challenge, email }
    googleConsent: null, // how the fake Google authorisation answers next: { email } or { error }; null: the first user
    recoveryCodes: new Map(), // e-mail of an account being deleted → the recovery code sent to it
    newOnboarding: {}, // the onboarding record a user without enterprises starts from (routes/onboarding.mjs)
    checkoutSessions: new Map(), // client secret → the fake embedded checkout's session (lib/checkoutSessions.mjs)
    outbox: [], // every code and link "sent" by e-mail or WhatsApp (lib/outbox.mjs), oldest first
    requests: [], // what reached the API and billing mounts, oldest first
    faults: [], // switched on by the control (lib/faults.mjs), in the order they were added
  };
}

/**
 * Adds a fixture to the state. A fixture is an object (or the name of a file in
 * fixtures/, without ".json") with optional `users` (records with `id`, `email`,
 * `password` and the user fields the page reads), `tokens` (token → user id),
 * `enterprises` and `environments` (records with `id`, `uuid`, `name` and `members`,
 * the ids of the users who belong to them), `folders` (`id`, `name`, `enterprise_id`,
 * `parent_id`), `releases` (desktop releases, in either form
 * of routes/releases.mjs), `notifications` (inbox items, each
 * with the `user_id` whose inbox holds it), `staff` (the console's accounts: `id`, `name`,
 * `email`, `password`), `dashboard` (daily figures, plans and connected numbers; see
 * routes/adminDashboard.mjs), `ai_settings` (routes/adminAi.mjs), `environment_models` and
 * `environment_model_categories` (routes/adminTemplates.mjs), `new_onboarding`
 * (routes/onboarding.mjs), `whatsapp_numbers` (`id`, `environment_id`, `connected_phone`).
 */
export function loadFixture(state, fixture) {
  const data = typeof fixture === "string" ? readFixtureFile(fixture) : fixture;
  for (const user of data.users ?? []) {
    if (typeof user.id !== "number") throw new Error("a fixture user needs a numeric id");
    state.users.set(user.id, { ...user });
  }
  for (const enterprise of data.enterprises ?? []) state.enterprises.set(enterprise.uuid, structuredClone(enterprise));
  for (const environment of data.environments ?? []) state.environments.set(environment.uuid, structuredClone(environment));
  for (const folder of data.folders ?? []) {
    if (!Number.isInteger(folder.id)) throw new Error("a fixture folder needs an integer id");
    state.folders.set(folder.id, { parent_id: null, emoji: "", color: null, ...structuredClone(folder) });
  }
  for (const [uuid, chats] of Object.entries(data.chats ?? {})) {
    state.chats.set(uuid, { chats: [], hidden: [], messages: {}, styles: {}, ...structuredClone(chats) });
  }
  loadReleases(state, data.releases);
  loadCards(state.cardStore, data);
  loadNotes(state.noteStore, data);
  markBulkChange(state.changes);
  for (const item of data.notifications ?? []) {
    if (typeof item.id !== "number" || typeof item.user_id !== "number") throw new Error("a fixture notification needs a numeric id and user_id");
    state.notifications.push(structuredClone(item));
  }
  for (const member of data.staff ?? []) {
    if (typeof member.id !== "number") throw new Error("a fixture staff account needs a numeric id");
    state.staff.set(member.id, { ...member });
  }
  state.whatsappNumbers.push(...structuredClone(data.whatsapp_numbers ?? []));
  loadAiSettings(state, data.ai_settings);
  loadEnvironmentModels(state, data);
  Object.assign(state.dashboard, structuredClone(data.dashboard ?? {}));
  Object.assign(state.newOnboarding, structuredClone(data.new_onboarding ?? {}));
  for (const [token, userId] of Object.entries(data.tokens ?? {})) {
    if (!state.users.has(userId)) throw new Error(`token ${token} names unknown user ${userId}`);
    state.tokens.set(token, userId);
  }
}

function readFixtureFile(name) {
  if (!/^[a-z0-9-]+$/.test(name)) throw new Error(`bad fixture name: ${name}`);
  return JSON.parse(readFileSync(`${FIXTURES_DIR}${name}.json`, "utf8"));
}

export function resetState(state) {
  Object.assign(state, createState());
}

export function recordRequest(state, entry) {
  state.requests.push(entry);
  if (state.requests.length > MAX_RECORDED_REQUESTS) state.requests.shift();
}

export function issueToken(state, userId) {
  const token = randomBytes(24).toString("base64url");
  state.tokens.set(token, userId);
  return token;
}

/** The user a bearer token belongs to, or null. */
export function userForToken(state, token) {
  const userId = token === null ? undefined : state.tokens.get(token);
  return userId === undefined ? null : (state.users.get(userId) ?? null);
}

/** The user of the request's bearer token; 401 without one. */
export function signedInUser(state, headers) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

/** The user whose e-mail is `email`, or null. */
export function userByEmail(state, email) {
  return [...state.users.values()].find((user) => user.email === email) ?? null;
}

/** The user record as the API sends it: everything but the password. */
export function publicUser(user) {
  const { password: _password, preferences: _preferences, ...fields } = user;
  return fields;
}
