// Sign-in, current user and the device's server-side session.

import { HttpError, bearerToken } from "../lib/http.mjs";
import { issueToken, publicUser, userForToken } from "../lib/state.mjs";

const DEFAULT_PREFERENCES = { desktop_theme: "system", language: "pt-BR" };

/** The user of the request's bearer token, else 401. */
export function signedInUser({ state, headers }) {
  const user = userForToken(state, bearerToken(headers));
  if (!user) throw new HttpError(401, { message: "Unauthenticated." });
  return user;
}

function preferencesOf(user) {
  return { ...DEFAULT_PREFERENCES, ...user.preferences };
}

function sessionIdFor(state, token) {
  if (!state.userSessions.has(token)) state.userSessions.set(token, state.nextSessionId++);
  return state.userSessions.get(token);
}

/** A fresh sign-in of the user: a new token with the device's session. */
export function signInAnswer(state, user) {
  const token = issueToken(state, user.id);
  return {
    user: publicUser(user),
    token,
    role: user.role ?? null,
    permissions: user.permissions ?? [],
    user_session: { id: sessionIdFor(state, token) },
    preferences: preferencesOf(user),
  };
}

const socialOnly = (user) => !user.password && (user.social_providers ?? []).includes("google");

export function sessionRoutes(router) {
  router.post("/auth", ({ state, body }) => {
    const user = [...state.users.values()].find((candidate) => candidate.email === body?.email);
    if (user && socialOnly(user)) {
      throw new HttpError(403, { code: "social_login_required", message: "Esta conta entra com o Google." });
    }
    if (!user || user.password !== body?.password) {
      throw new HttpError(401, { message: "Credenciais inválidas." });
    }
    // An account being deleted can still be recovered.
    if (user.deleted_at) {
      throw new HttpError(403, {
        message: "Sua conta será excluída em 30 dias.",
        error: "account_pending_deletion",
        can_recover: true,
        deleted_at: user.deleted_at,
        email: user.email,
      });
    }
    return { status: 200, body: signInAnswer(state, user) };
  });

  router.get("/auth/me", (context) => {
    const user = signedInUser(context);
    return {
      status: 200,
      body: {
        ...publicUser(user),
        preferences: preferencesOf(user),
        presence: { status: user.status ?? "online", away_type: user.away_type ?? null, dnd: user.dnd ?? false },
        features: { notif_escalation_enabled: false },
      },
    };
  });

  router.get("/user-session", (context) => {
    signedInUser(context);
    const token = bearerToken(context.headers);
    if (!context.state.userSessions.has(token)) throw new HttpError(404, { message: "No session." });
    return { status: 200, body: { data: { id: context.state.userSessions.get(token) } } };
  });

  router.post("/user-session", (context) => {
    signedInUser(context);
    return { status: 200, body: { data: { id: sessionIdFor(context.state, bearerToken(context.headers)) } } };
  });
}
