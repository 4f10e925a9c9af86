// Activating an account: the six-digit codes by e-mail and WhatsApp, the e-mailed link
// whose token signs the account in once, changing the address or the phone (each sends
// new codes) and reading one's own user. Everything "sent" goes to the outbox.

import { randomBytes } from "node:crypto";
import { HttpError } from "../lib/http.mjs";
import { checkCode, digitCode, send } from "../lib/outbox.mjs";
import { publicUser, userByEmail } from "../lib/state.mjs";
import { signedInUser, signInAnswer } from "./session.mjs";

export const VERIFICATION_TTL_MS = 15 * 60 * 1000;
export const WRONG_CODE = "Código inválido ou expirado.";
const KIND = "activation";

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const PHONE = /^\+[1-9]\d{1,14}$/;

const linkOf = (token) => `/email-verified?token=${token}`;
const text = (value) => (typeof value === "string" ? value.trim() : "");
const verified = (user) => Boolean(user.email_verified_at);

/**
 * New activation codes for the user: one by e-mail with the link, and one by WhatsApp
 * when the user has a phone. Each replaces the earlier one sent to that address.
 */
export function sendVerification(state, user) {
  const token = randomBytes(24).toString("base64url");
  send(state, { to: user.email, kind: KIND, code: digitCode(), link: linkOf(token), ttlMs: VERIFICATION_TTL_MS });
  if (user.phone) send(state, { to: user.phone, channel: "whatsapp", kind: KIND, code: digitCode(), ttlMs: VERIFICATION_TTL_MS });
}

function markVerified(state, user) {
  user.email_verified_at = new Date().toISOString();
  for (const entry of state.outbox) if (entry.kind === KIND && (entry.to === user.email || entry.to === user.phone)) entry.used = true;
}

/** The outbox entry of the user's code: the last one sent to the user's current address or phone. */
function checkUserCode(state, user, code) {
  try {
    const entry = checkCode(state, { kind: KIND, code });
    if (!verified(user) && (entry.to === user.email || entry.to === user.phone)) return entry;
  } catch (error) {
    if (!(error instanceof HttpError)) throw error;
  }
  throw new HttpError(422, { error: WRONG_CODE, message: WRONG_CODE });
}

/** The user of an unspent, unexpired link token of an unverified account; else 422. */
function linkUser(state, token) {
  const entry = typeof token === "string" && token !== "" ? state.outbox.findLast((candidate) => candidate.kind === KIND && candidate.link === linkOf(token)) : undefined;
  const user = entry ? userByEmail(state, entry.to) : null;
  if (!entry || entry.link_used || entry.expires_at <= Date.now() || !user || verified(user)) {
    throw new HttpError(422, { error: "Link inválido ou expirado.", message: "Link inválido ou expirado." });
  }
  entry.link_used = true;
  return user;
}

const refused = (error) => new HttpError(422, { error, message: error });

export function verificationRoutes(router) {
  router.post("/email/verification-notification", (context) => {
    const user = signedInUser(context);
    if (!verified(user)) sendVerification(context.state, user);
    return { status: 200, body: { message: "Enviamos um novo código." } };
  });

  router.post("/email/verify-code", (context) => {
    const user = signedInUser(context);
    const entry = checkUserCode(context.state, user, text(context.body?.code));
    markVerified(context.state, user);
    return { status: 200, body: { user: publicUser(user), verified_via: entry.channel === "whatsapp" ? "phone" : "email" } };
  });

  router.put("/user/email", (context) => {
    const user = signedInUser(context);
    const email = text(context.body?.email);
    if (!EMAIL.test(email)) throw refused("Digite um e-mail válido.");
    const owner = userByEmail(context.state, email);
    if (owner && owner !== user) throw refused("O email informado já está em uso.");
    user.email = email;
    sendVerification(context.state, user);
    return { status: 200, body: { user: publicUser(user) } };
  });

  router.put("/user/phone", (context) => {
    const user = signedInUser(context);
    const phone = text(context.body?.phone);
    if (!PHONE.test(phone)) throw refused("Telefone inválido.");
    user.phone = phone;
    sendVerification(context.state, user);
    return { status: 200, body: { user: publicUser(user) } };
  });

  router.get("/user/:id", (context) => {
    const user = signedInUser(context);
    if (context.params.id !== String(user.id)) throw new HttpError(403, { message: "Sem permissão." });
    return { status: 200, body: { user: publicUser(user) } };
  });

  router.post("/auth/exchange-code", ({ state, body }) => {
    const user = linkUser(state, body?.code);
    markVerified(state, user);
    return { status: 200, body: signInAnswer(state, user) };
  });
}
