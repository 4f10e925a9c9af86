import { describe, expect, it } from "vitest";
import { SYSTEM_CARD_COUNT } from "./routes/signIn.mjs";
import { ANA_TOKEN, accounts, useStandIn } from "./support/standIn.mjs";

const ACCOUNTS = accounts(
  { id: 20, uuid: "u-bruno", name: "Bruno", email: "bruno@example.com", password: "senha-bruno", deleted_at: "2025-03-05T14:07:00Z" },
  { id: 21, uuid: "u-carla", name: "Carla", email: "carla@example.com", password: null, social_providers: ["google"] },
);
const VERIFIER = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
const CHALLENGE = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";
const REDIRECT = "http://127.0.0.1:9/auth/callback";

const standIn = useStandIn({ fixtures: ["default", ACCOUNTS] });

const post = (path, body, token = null) => standIn.call("POST", path, { body, token });
const control = (path, body) => standIn.control("POST", path, body);

/** Asks the fake Google for a code and answers where it sends the browser back. */
async function authorize(overrides = {}) {
  const query = new URLSearchParams({
    client_id: "web-client",
    redirect_uri: REDIRECT,
    response_type: "code",
    scope: "openid email profile",
    code_challenge: CHALLENGE,
    code_challenge_method: "S256",
    state: "st4te",
    prompt: "select_account",
    ...overrides,
  });
  const answer = await fetch(`${standIn.url}/oauth/google/authorize?${query}`, { redirect: "manual" });
  return { status: answer.status, back: answer.headers.get("location") ? new URL(answer.headers.get("location")) : null };
}

const exchange = (code, fields = {}) =>
  post("/auth/social/google", { code, code_verifier: VERIFIER, redirect_uri: REDIRECT, client_id: "web-client", ...fields });

describe("password sign-in refusals", () => {
  it.each([
    ["a Google-only account", { email: "carla@example.com", password: "x" }, 403, { code: "social_login_required" }],
    ["an account being deleted", { email: "bruno@example.com", password: "senha-bruno" }, 403, { can_recover: true, email: "bruno@example.com" }],
    ["an account being deleted, with a wrong password", { email: "bruno@example.com", password: "x" }, 401, {}],
  ])("answers %s", async (_case, credentials, status, body) => {
    const answer = await post("/auth", credentials);
    expect(answer.status).toBe(status);
    expect(answer.body).toMatchObject(body);
  });
});

describe("the live counter", () => {
  it("answers a number above 0", async () => {
    const answer = await standIn.call("GET", "/metrics/system-card-count", { token: null });
    expect(answer.body).toEqual({ success: true, system_card_count: SYSTEM_CARD_COUNT });
  });
});

describe("Google sign-in through the fake authorisation server", () => {
  it("returns a code with the state, which the verifier trades once for a sign-in", async () => {
    const { status, back } = await authorize();
    expect(status).toBe(302);
    expect(back.origin + back.pathname).toBe(REDIRECT);
    expect(back.searchParams.get("state")).toBe("st4te");
    const code = back.searchParams.get("code");

    const signIn = await exchange(code);
    expect(signIn.status).toBe(200);
    expect(signIn.body).toMatchObject({ user: { id: 1 }, token: expect.any(String) });
    expect((await exchange(code)).status).toBe(422);
  });

  it.each([
    ["another verifier", { code_verifier: "x".repeat(64) }],
    ["another redirect", { redirect_uri: "http://127.0.0.1:9/elsewhere" }],
    ["another client", { client_id: "other" }],
  ])("refuses a code sent with %s", async (_case, fields) => {
    const { back } = await authorize();
    const answer = await exchange(back.searchParams.get("code"), fields);
    expect(answer.status).toBe(422);
    expect(answer.body.errors.provider).toHaveLength(1);
  });

  it("refuses a plain challenge, and answers the consent the test asks for", async () => {
    expect((await authorize({ code_challenge_method: "plain" })).status).toBe(400);
    await control("/google/consent", { error: "access_denied" });
    const { back } = await authorize();
    expect(Object.fromEntries(back.searchParams)).toEqual({ error: "access_denied", state: "st4te" });

    await control("/google/consent", { email: "bruno@example.com" });
    const refusal = await exchange((await authorize()).back.searchParams.get("code"));
    expect(refusal.status).toBe(403);
    expect(refusal.body).toMatchObject({ can_recover: true, email: "bruno@example.com" });
  });

  it("links Google to the signed-in account", async () => {
    const { back } = await authorize();
    const fields = { code: back.searchParams.get("code"), code_verifier: VERIFIER, redirect_uri: REDIRECT, client_id: "web-client" };
    const answer = await post("/auth/social/google/link", fields, ANA_TOKEN);
    expect(answer.status).toBe(200);
    expect(standIn.state.users.get(1).social_providers).toEqual(["google"]);
  });
});

describe("account recovery", () => {
  it("sends a code that validates and restores the account, which then signs in as usual", async () => {
    expect((await post("/account/request-recovery", { email: "bruno@example.com" })).status).toBe(200);
    const code = standIn.state.recoveryCodes.get("bruno@example.com");
    expect(code).toMatch(/^[A-Z0-9]{6}$/);
    expect((await post("/account/recover/validate", { email: "bruno@example.com", token: "WRONG1" })).status).toBe(403);
    expect((await post("/account/recover/validate", { email: "bruno@example.com", token: code })).status).toBe(200);

    const restored = await post("/account/recover", { email: "bruno@example.com", token: code });
    expect(restored.body).toMatchObject({ user: { id: 20 }, token: expect.any(String) });
    expect((await post("/auth", { email: "bruno@example.com", password: "senha-bruno" })).status).toBe(200);
    expect((await post("/account/request-recovery", { email: "bruno@example.com" })).status).toBe(400);
  });

  it("restores by the link's uuid and token", async () => {
    await post("/account/request-recovery", { email: "bruno@example.com" });
    const token = standIn.state.recoveryCodes.get("bruno@example.com");
    expect((await post("/account/recover", { uuid: "u-bruno", token: "nope" })).status).toBe(403);
    expect((await post("/account/recover", { uuid: "u-bruno", token })).status).toBe(200);
    expect((await post("/account/recover", { uuid: "u-bruno", token })).status).toBe(400);
  });
});
