// A signed-in session for unit tests, stored the way the page stores it.

import type { User } from "../core/session/user";
import { writeStoredRole, writeStoredSessionId, writeStoredToken, writeStoredUser } from "../core/session/storedSession";

/** A verified account, as the stand-in's Ana. */
export const ANA: User = { id: 1, name: "Ana", email_verified_at: "2024-01-10T12:00:00Z" };

export interface SignInAs {
  user?: User;
  token?: string;
  /** This device's server-side session; null stores none. */
  sessionId?: number | null;
  /** The tab's role; stored only when given. */
  role?: unknown;
}

/** Stores the session of `as.user` (Ana by default); answers the user. */
export function signIn(as: SignInAs = {}): User {
  const { user = ANA, token = "token-ana", sessionId = 3 } = as;
  writeStoredUser(user);
  writeStoredToken(token);
  if (sessionId !== null) writeStoredSessionId(sessionId);
  if ("role" in as) writeStoredRole(as.role);
  return user;
}
