// Registration and password reset. The activation code of a new account and the reset
// codes go to the outbox (lib/outbox.mjs); nothing is sent anywhere.

import { randomUUID } from "node:crypto";
import { HttpError } from "../lib/http.mjs";
import { characterCode, checkCode, send } from "../lib/outbox.mjs";
import { publicUser, userByEmail } from "../lib/state.mjs";
import { joinByInvitation } from "./settings.mjs";
import { sendVerification } from "./verification.mjs";

export const RESET_CODE_TTL_MS = 15 * 60 * 1000;
export const TAKEN_EMAIL = "O email informado já está em uso.";
const RESET_MIN_PASSWORD = 6;

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const PHONE = /^\+[1-9]\d{1,14}$/;

const text = (value) => (typeof value === "string" ? value.trim() : "");

/** The fields of a registration that break its rules, as [{ field, error }]. */
function registrationProblems({ name, email, password, phone }) {
  const problems = [];
  if (!text(name)) problems.push({ field: "name", error: "O campo nome é obrigatório." });
  if (!EMAIL.test(text(email))) problems.push({ field: "email", error: "Digite um e-mail válido." });
  const secret = typeof password === "string" ? password : "";
  if (secret.length < 8 || !/[A-Za-z]/.test(secret) || !/\d/.test(secret)) {
    problems.push({ field: "password", error: "A senha deve ter no mínimo 8 caracteres, com letras e números." });
  }
  if (phone !== undefined && phone !== null && !PHONE.test(text(phone))) problems.push({ field: "phone", error: "Telefone inválido." });
  return problems;
}

const refused = (fields) => new HttpError(422, { message: fields[0].error, fields });

function createAccount(state, body) {
  const name = text(body.name);
  const id = Math.max(0, ...state.users.keys()) + 1;
  const user = {
    id,
    uuid: randomUUID(),
    name,
    first_name: name.split(/\s+/)[0],
    email: text(body.email),
    phone: text(body.phone) || null,
    password: body.password,
    email_verified_at: null,
    letter: name[0].toUpperCase(),
    plan_slug: body.plan_slug ?? null,
    invite_connection_uuid: body.invite_connection_uuid ?? null,
  };
  state.users.set(id, user);
  return user;
}

function register(state, body) {
  const problems = registrationProblems(body);
  if (problems.length) throw refused(problems);
  const existing = userByEmail(state, text(body.email));
  // An invitation adds an existing account to its enterprise instead.
  if (existing && !(body.token && joinByInvitation(state, body.token, existing))) {
    throw refused([{ field: "email", error: TAKEN_EMAIL }]);
  }
  if (existing) return existing;
  const user = createAccount(state, body);
  if (body.token) joinByInvitation(state, body.token, user);
  sendVerification(state, user);
  return user;
}

export function accountRoutes(router) {
  router.post("/user", ({ state, body }) => ({ status: 200, body: { user: publicUser(register(state, body ?? {})) } }));

  router.post("/auth/reset-password", ({ state, body }) => {
    const user = userByEmail(state, text(body?.email));
    if (user) {
      const code = characterCode();
      send(state, { to: user.email, kind: "password_reset", code, link: `/reset-password?token=${code}`, ttlMs: RESET_CODE_TTL_MS });
    }
    return { status: 200, body: { message: "Se o e-mail estiver cadastrado, enviaremos um código." } };
  });

  router.post("/auth/reset-password/validate", ({ state, body }) => {
    checkCode(state, { kind: "password_reset", code: body?.token_reset_password });
    return { status: 200, body: { valid: true } };
  });

  router.post("/auth/change-password", ({ state, body }) => {
    const password = body?.password;
    if (typeof password !== "string" || password.length < RESET_MIN_PASSWORD) {
      throw refused([{ field: "password", error: "A senha deve ter no mínimo 6 caracteres." }]);
    }
    const entry = checkCode(state, { kind: "password_reset", code: body?.token_reset_password, use: true });
    const user = userByEmail(state, entry.to);
    if (user) user.password = password;
    return { status: 200, body: { message: "Senha alterada com sucesso." } };
  });
}
