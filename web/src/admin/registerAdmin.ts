// What the console adds to the shared flows: its session outlives the users' sign-out.

import { registerKeptAtSignOut } from "../core/session/signOutCleanup";
import { ADMIN_TOKEN_EXPIRES_AT_KEY, ADMIN_TOKEN_KEY } from "./session/adminSessionStore";

export function registerAdmin(): void {
  registerKeptAtSignOut(ADMIN_TOKEN_KEY, ADMIN_TOKEN_EXPIRES_AT_KEY);
}
