// Google sign-in with OAuth 2.0 and PKCE: the authorisation address, and the parameters the
// callback hands to the API server. The verifier and state live in the tab's session storage
// only from the start of the authorisation until the callback reads them.

import { settings } from "../../core/settings";
import { isDesktopShell } from "../../core/shell/bridge";
import { readSession, readSessionJson, removeSession, writeSession } from "../../kit/storage";
import { codeChallenge, newCodeVerifier, newState } from "./pkce";

export type GooglePlatform = "desktop" | "web";
export type GoogleIntent = "login" | "link";

const PKCE_KEY = "google_oauth_pkce";
const INTENT_KEY = "google_oauth_intent";
const DESKTOP_REDIRECT_URI = "oxel://app/auth/callback";
const SCOPE = "openid email profile";

export const SESSION_EXPIRED_MESSAGE = "Sessão de login com Google expirada";
export const STATE_MISMATCH_MESSAGE = "state inválido no retorno do Google";

interface StoredPkce {
  codeVerifier: string;
  state: string;
}

export interface GoogleCallbackParams {
  code: string;
  code_verifier: string;
  redirect_uri: string;
  client_id: string;
}

export function currentGooglePlatform(): GooglePlatform {
  return isDesktopShell() ? "desktop" : "web";
}

export function setGoogleIntent(intent: GoogleIntent): void {
  writeSession(INTENT_KEY, intent);
}

/** The stored intent, removed; anything but "link" reads as "login". */
export function takeGoogleIntent(): GoogleIntent {
  const intent = readSession(INTENT_KEY);
  removeSession(INTENT_KEY);
  return intent === "link" ? "link" : "login";
}

function clientId(platform: GooglePlatform): string {
  const id = platform === "desktop" ? settings.google_client_id_desktop : settings.google_client_id_web;
  if (!id) throw new Error(`Google client id não configurado para a plataforma ${platform}`);
  return id;
}

function redirectUri(platform: GooglePlatform): string {
  return platform === "desktop" ? DESKTOP_REDIRECT_URI : `${window.location.origin}/auth/callback`;
}

/** Starts an authorisation: stores a fresh verifier and state and answers Google's address. */
export async function buildGoogleAuthUrl(platform: GooglePlatform): Promise<string> {
  const client = clientId(platform);
  const pkce: StoredPkce = { codeVerifier: newCodeVerifier(), state: newState() };
  const challenge = await codeChallenge(pkce.codeVerifier);
  writeSession(PKCE_KEY, JSON.stringify(pkce));
  const query = new URLSearchParams({
    client_id: client,
    redirect_uri: redirectUri(platform),
    response_type: "code",
    scope: SCOPE,
    code_challenge: challenge,
    code_challenge_method: "S256",
    state: pkce.state,
    prompt: "select_account",
  });
  return `${settings.google_auth_url}?${query.toString()}`;
}

function takeStoredPkce(): StoredPkce | null {
  const stored = readSessionJson(PKCE_KEY);
  removeSession(PKCE_KEY);
  if (typeof stored !== "object" || stored === null) return null;
  const { codeVerifier, state } = stored as Partial<StoredPkce>;
  return typeof codeVerifier === "string" && typeof state === "string" && codeVerifier && state ? { codeVerifier, state } : null;
}

/**
 * The exchange parameters for a returned code. Takes the stored verifier (once: a second
 * call finds none) and refuses a state that is not the one this tab sent.
 */
export function googleCallbackParams(platform: GooglePlatform, code: string, state: string): GoogleCallbackParams {
  const pkce = takeStoredPkce();
  if (!pkce) throw new Error(SESSION_EXPIRED_MESSAGE);
  if (state !== pkce.state) throw new Error(STATE_MISMATCH_MESSAGE);
  return { code, code_verifier: pkce.codeVerifier, redirect_uri: redirectUri(platform), client_id: clientId(platform) };
}
