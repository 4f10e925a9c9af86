// The sign-in page's other paths: the live counter, the Google sign-in with a fake Google
// authorisation server (OAuth 2.0 with PKCE, S256 only), and the recovery of accounts being
// deleted (fixture users with `deleted_at`), whose code goes to the outbox.

import { createHash, randomBytes } from "node:crypto";
import { HttpError, bearerToken } from "../lib/http.mjs";
import { characterCode, send } from "../lib/outbox.mjs";
import { userByEmail, userForToken } from "../lib/state.mjs";
import { signInAnswer } from "./session.mjs";

export const SYSTEM_CARD_COUNT = 48213;

const refusedByGoogle = (message) => new HttpError(422, { message, errors: { provider: [message] } });

function s256(verifier) {
  return createHash("sha256").update(verifier, "utf8").digest("base64url");
}

function signedInUser({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

/** The Google account behind a returned code; each code is good once, for its client, redirect and verifier. */
function googleAccountOf(state, { code, code_verifier: verifier, redirect_uri: redirectUri, client_id: clientId } = {}) {
  const grant = state.googleCodes.get(code);
  state.googleCodes.delete(code);
  if (!grant) throw refusedByGoogle("Código do Google inválido.");
  if (grant.clientId !== clientId || grant.redirectUri !== redirectUri) throw refusedByGoogle("Código emitido para outro cliente.");
  if (typeof verifier !== "string" || s256(verifier) !== grant.challenge) throw refusedByGoogle("code_verifier inválido.");
  return grant.email;
}

function accountBeingDeleted(state, email) {
  const user = userByEmail(state, email);
  if (!user) throw new HttpError(404, { message: "Conta não encontrada." });
  if (!user.deleted_at) throw new HttpError(400, { message: "Esta conta já está ativa." });
  return user;
}

function checkedRecoveryCode(state, email, token) {
  const user = accountBeingDeleted(state, email);
  if (!token || state.recoveryCodes.get(user.email) !== token) throw new HttpError(403, { message: "Código inválido." });
  return user;
}

function restore(state, user) {
  state.recoveryCodes.delete(user.email);
  delete user.deleted_at;
  return { status: 200, body: signInAnswer(state, user) };
}

/** The API paths. */
export function signInRoutes(router) {
  router.get("/metrics/system-card-count", () => ({ status: 200, body: { success: true, system_card_count: SYSTEM_CARD_COUNT } }));

  router.post("/auth/social/google", ({ state, body }) => {
    const email = googleAccountOf(state, body ?? {});
    const user = userByEmail(state, email);
    if (!user) throw refusedByGoogle("Nenhuma conta com este e-mail do Google.");
    if (user.deleted_at) {
      throw new HttpError(403, { message: "Sua conta será excluída em 30 dias.", can_recover: true, deleted_at: user.deleted_at, email });
    }
    return { status: 200, body: signInAnswer(state, user) };
  });

  router.post("/auth/social/google/link", (context) => {
    const user = signedInUser(context);
    googleAccountOf(context.state, context.body ?? {});
    user.social_providers = [...new Set([...(user.social_providers ?? []), "google"])];
    return { status: 200, body: { message: "Conta Google conectada." } };
  });

  router.post("/account/request-recovery", ({ state, body }) => {
    const user = accountBeingDeleted(state, body?.email);
    const code = characterCode();
    state.recoveryCodes.set(user.email, code);
    send(state, { to: user.email, kind: "account_recovery", code, link: `/recover-account/${user.uuid}/${code}` });
    return { status: 200, body: { message: "E-mail de recuperação enviado." } };
  });

  router.post("/account/recover/validate", ({ state, body }) => {
    checkedRecoveryCode(state, body?.email, body?.token);
    return { status: 200, body: { valid: true } };
  });

  router.post("/account/recover", ({ state, body }) => {
    if (body?.email !== undefined) return restore(state, checkedRecoveryCode(state, body.email, body.token));
    const user = [...state.users.values()].find((candidate) => candidate.uuid === body?.uuid);
    if (!user) throw new HttpError(403, { message: "Link inválido." });
    return restore(state, checkedRecoveryCode(state, user.email, body?.token));
  });
}

/**
 * The fake Google authorisation endpoint: consents at once (as `state.googleConsent` says, by
 * default as the first user) and sends the browser back to the redirect with a code.
 */
export function googleAuthorizationRoutes(router) {
  router.get("/google/authorize", ({ state, query }) => {
    const redirectUri = query.get("redirect_uri");
    const challenge = query.get("code_challenge");
    const clientId = query.get("client_id");
    if (!redirectUri || !clientId || !challenge || query.get("response_type") !== "code" || query.get("code_challenge_method") !== "S256") {
      throw new HttpError(400, { message: "Pedido de autorização inválido." });
    }
    const back = new URL(redirectUri);
    const consent = state.googleConsent ?? { email: [...state.users.values()][0]?.email };
    if (consent.error) {
      back.searchParams.set("error", consent.error);
    } else {
      const code = randomBytes(16).toString("base64url");
      state.googleCodes.set(code, { clientId, redirectUri, challenge, email: consent.email });
      back.searchParams.set("code", code);
    }
    back.searchParams.set("state", query.get("state") ?? "");
    return { status: 302, headers: { Location: back.href } };
  });
}

/** Test control: how the fake Google authorisation answers next ({ email } or { error }; null resets). */
export function signInControlRoutes(router) {
  router.post("/google/consent", ({ state, body }) => {
    state.googleConsent = body?.email || body?.error ? { email: body.email, error: body.error } : null;
    return { status: 204 };
  });
}
