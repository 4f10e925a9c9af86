// Reading the current user and this device's server-side session at start.

import { failureStatus } from "../http/httpFailure";
import { createUserSession, fetchCurrentUser, fetchUserSessionId } from "./authService";
import { readStoredToken, readStoredUser } from "./storedSession";
import type { CurrentUserAnswer, User, UserPreferences } from "./user";

/**
 * "none": there is no session, or the server refused it (401 or 403). "fresh": the
 * server's answer. "kept": the server could not be asked (no connection, a server
 * error), so the stored user stands and the page works offline.
 */
export type RefreshOutcome =
  | { kind: "none" }
  | { kind: "fresh"; answer: CurrentUserAnswer }
  | { kind: "kept"; user: User };

export async function loadCurrentUser(): Promise<RefreshOutcome> {
  const storedUser = readStoredUser();
  if (readStoredToken() === null || storedUser === null) return { kind: "none" };
  try {
    return { kind: "fresh", answer: await fetchCurrentUser() };
  } catch (failure) {
    const status = failureStatus(failure);
    return status === 401 || status === 403 ? { kind: "none" } : { kind: "kept", user: storedUser };
  }
}

export interface CurrentUser {
  user: User;
  preferences: UserPreferences | null;
  /** Whether the server said anything about features; null when it did not. */
  notifEscalationEnabled: boolean | null;
}

/** Splits the current-user answer into the user, with its presence merged in, and the rest. */
export function readCurrentUser(answer: CurrentUserAnswer): CurrentUser {
  const { preferences, presence, features, ...fields } = answer;
  const user: User = {
    ...fields,
    status: presence?.status ?? fields.status,
    away_type: presence?.away_type ?? fields.away_type ?? null,
    dnd: presence?.dnd ?? fields.dnd ?? false,
  };
  return {
    user,
    preferences: preferences ?? null,
    notifEscalationEnabled: features ? features.notif_escalation_enabled === true : null,
  };
}

/** This device's session on the server: the existing one, else (on 404) a new one; null on any other failure. */
export async function findOrCreateUserSession(): Promise<number | null> {
  try {
    return await fetchUserSessionId();
  } catch (failure) {
    if (failureStatus(failure) !== 404) return null;
  }
  try {
    return await createUserSession();
  } catch {
    return null;
  }
}
