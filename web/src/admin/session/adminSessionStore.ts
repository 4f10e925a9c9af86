// The console's session in local storage: its own bearer token and the expiry the server
// sent with it, apart from the users' session. The token is never logged, nor put in a
// query key, an address or an error report.

import { readLocal, removeLocal, writeLocal } from "../../kit/storage";

export const ADMIN_TOKEN_KEY = "oxel_admin_token";
export const ADMIN_TOKEN_EXPIRES_AT_KEY = "oxel_admin_token_expires_at";

export function readAdminToken(): string | null {
  const token = readLocal(ADMIN_TOKEN_KEY);
  return token ? token : null;
}

export function readAdminTokenExpiry(): string | null {
  return readLocal(ADMIN_TOKEN_EXPIRES_AT_KEY);
}

export function storeAdminSession(token: string, expiresAt: string | null): void {
  writeLocal(ADMIN_TOKEN_KEY, token);
  if (expiresAt) writeLocal(ADMIN_TOKEN_EXPIRES_AT_KEY, expiresAt);
  else removeLocal(ADMIN_TOKEN_EXPIRES_AT_KEY);
}

export function clearStoredAdminSession(): void {
  removeLocal(ADMIN_TOKEN_KEY);
  removeLocal(ADMIN_TOKEN_EXPIRES_AT_KEY);
}

/** Without an expiry the token never expires; one that is no date counts as expired. */
export function isAdminTokenExpired(expiresAt: string | null, now = Date.now()): boolean {
  if (expiresAt === null) return false;
  const time = Date.parse(expiresAt);
  return Number.isNaN(time) || time <= now;
}
