import { describe, expect, it } from "vitest";
import { settings } from "../../core/settings";
import {
  buildGoogleAuthUrl,
  googleCallbackParams,
  SESSION_EXPIRED_MESSAGE,
  setGoogleIntent,
  STATE_MISMATCH_MESSAGE,
  takeGoogleIntent,
  type GooglePlatform,
} from "./googleAuth";
import { codeChallenge, newCodeVerifier, newState } from "./pkce";

const BASE64URL = /^[A-Za-z0-9_-]+$/;

describe("PKCE", () => {
  it("derives the S256 challenge of RFC 7636's example verifier", async () => {
    expect(await codeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")).toBe("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  });

  it("makes fresh Base64url verifiers of 64 characters and states of 32", () => {
    const verifiers = new Set(Array.from({ length: 20 }, newCodeVerifier));
    expect(verifiers.size).toBe(20);
    for (const verifier of verifiers) expect(verifier).toMatch(BASE64URL);
    expect([...verifiers].every((verifier) => verifier.length === 64)).toBe(true);
    expect(newState()).toMatch(BASE64URL);
    expect(newState()).toHaveLength(32);
  });
});

function storedPkce(): { codeVerifier: string; state: string } {
  return JSON.parse(window.sessionStorage.getItem("google_oauth_pkce") ?? "null") as { codeVerifier: string; state: string };
}

describe("the authorisation address", () => {
  it.each<[GooglePlatform, string, string]>([
    ["web", settings.google_client_id_web, `${window.location.origin}/auth/callback`],
    ["desktop", settings.google_client_id_desktop, "oxel://app/auth/callback"],
  ])("on %s asks for a code with the stored verifier's challenge and state", async (platform, clientId, redirectUri) => {
    const address = new URL(await buildGoogleAuthUrl(platform));
    const stored = storedPkce();
    expect(address.origin + address.pathname).toBe(settings.google_auth_url);
    expect(Object.fromEntries(address.searchParams)).toEqual({
      client_id: clientId,
      redirect_uri: redirectUri,
      response_type: "code",
      scope: "openid email profile",
      code_challenge: await codeChallenge(stored.codeVerifier),
      code_challenge_method: "S256",
      state: stored.state,
      prompt: "select_account",
    });
    expect(stored.codeVerifier).toHaveLength(64);
  });
});

describe("the callback's parameters", () => {
  it("answer the code with the stored verifier once, then the flow counts as expired", async () => {
    const address = new URL(await buildGoogleAuthUrl("desktop"));
    const { codeVerifier, state } = storedPkce();
    expect(address.searchParams.get("state")).toBe(state);
    expect(googleCallbackParams("desktop", "the-code", state)).toEqual({
      code: "the-code",
      code_verifier: codeVerifier,
      redirect_uri: "oxel://app/auth/callback",
      client_id: settings.google_client_id_desktop,
    });
    expect(window.sessionStorage.getItem("google_oauth_pkce")).toBeNull();
    expect(() => googleCallbackParams("desktop", "the-code", state)).toThrow(SESSION_EXPIRED_MESSAGE);
  });

  it("refuse a state other than the one sent, and drop the verifier", async () => {
    await buildGoogleAuthUrl("web");
    expect(() => googleCallbackParams("web", "the-code", "forged-state")).toThrow(STATE_MISMATCH_MESSAGE);
    expect(window.sessionStorage.getItem("google_oauth_pkce")).toBeNull();
  });

  it.each([
    ["nothing stored", null],
    ["unreadable JSON", "{"],
    ["no state", JSON.stringify({ codeVerifier: "v" })],
  ])("count as expired with %s", (_case, stored) => {
    if (stored !== null) window.sessionStorage.setItem("google_oauth_pkce", stored);
    expect(() => googleCallbackParams("web", "the-code", "s")).toThrow(SESSION_EXPIRED_MESSAGE);
  });
});

describe("the intent", () => {
  it.each([
    ["link", "link"],
    ["login", "login"],
    ["LINK", "login"],
    [null, "login"],
  ])("stored as %s reads as %s, once", (stored, intent) => {
    if (stored !== null) window.sessionStorage.setItem("google_oauth_intent", stored);
    expect(takeGoogleIntent()).toBe(intent);
    expect(window.sessionStorage.getItem("google_oauth_intent")).toBeNull();
  });

  it("keeps what was set", () => {
    setGoogleIntent("link");
    expect(takeGoogleIntent()).toBe("link");
  });
});
