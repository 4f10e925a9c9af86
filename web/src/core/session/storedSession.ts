// The browser-storage keys that keep the session across reloads. The session lives in
// local storage, shared by the browser's tabs; the role lives in the tab's session storage.

import { normaliseLanguageTag, PREFERRED_LANGUAGE_KEY } from "../i18n/languages";
import {
  readLocal,
  readLocalJson,
  readSessionJson,
  writeLocal,
  writeSession,
} from "../../kit/storage";
import { normaliseTheme, THEME_KEY } from "../theme/themes";
import type { User, UserPreferences } from "./user";
import { isRecord } from "../../kit/isRecord";

const USER_KEY = "user";
const TOKEN_KEY = "token";
const USER_SESSION_KEY = "user_session_id";
const PERMISSIONS_KEY = "permissions";
const ROLE_KEY = "role";

/** The stored user; the texts "undefined" and "null", and anything but a JSON object, count as none. */
export function readStoredUser(): User | null {
  const user = readLocalJson(USER_KEY);
  return isRecord(user) ? (user as User) : null;
}

/** The bearer token of the signed-in session, or null. */
export function readStoredToken(): string | null {
  const token = readLocal(TOKEN_KEY);
  return token ? token : null;
}

/** The stored server-side session id, or null. */
export function readStoredSessionId(): number | null {
  const text = readLocal(USER_SESSION_KEY);
  if (text === null || text.trim() === "") return null;
  const id = Number(text);
  return Number.isFinite(id) ? id : null;
}

/** The role of this tab's session as stored; "undefined" and "null" count as none. */
export function readStoredRole(): unknown {
  return readSessionJson(ROLE_KEY);
}

export function writeStoredUser(user: User): void {
  writeLocal(USER_KEY, JSON.stringify(user));
}

export function writeStoredToken(token: string): void {
  writeLocal(TOKEN_KEY, token);
}

export function writeStoredSessionId(id: number): void {
  writeLocal(USER_SESSION_KEY, String(id));
}

export function writeStoredPermissions(permissions: unknown[]): void {
  writeLocal(PERMISSIONS_KEY, JSON.stringify(permissions));
}

export function writeStoredRole(role: unknown): void {
  writeSession(ROLE_KEY, JSON.stringify(role ?? null));
}

/** Keeps the theme and language the server holds for the user, for the next page load. */
export function writeStoredPreferences(preferences: UserPreferences | null | undefined): void {
  if (preferences?.desktop_theme) writeLocal(THEME_KEY, normaliseTheme(preferences.desktop_theme));
  const language = normaliseLanguageTag(preferences?.language);
  if (language) writeLocal(PREFERRED_LANGUAGE_KEY, language);
}
