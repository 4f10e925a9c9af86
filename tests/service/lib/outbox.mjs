// What the stand-in "sends": nothing leaves it. Every code and link it would e-mail or
// send by WhatsApp is kept in `state.outbox`, where tests read it (GET /__standin/outbox)
// and routes check the codes sent (`checkCode`). The reset control empties it with the
// rest of the state.

import { randomBytes, randomInt } from "node:crypto";
import { HttpError } from "./http.mjs";

export const CHANNELS = new Set(["email", "whatsapp"]);

// Letters and digits that cannot be read as one another.
const CODE_CHARACTERS = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
const CODE_LENGTH = 6;

/** A six-character code of upper-case letters and digits. */
export function characterCode() {
  return [...randomBytes(CODE_LENGTH)].map((byte) => CODE_CHARACTERS[byte % CODE_CHARACTERS.length]).join("");
}

/** A six-digit code. */
export function digitCode() {
  return String(randomInt(0, 10 ** CODE_LENGTH)).padStart(CODE_LENGTH, "0");
}

/**
 * Keeps a message sent to `to` and answers its entry: `kind` says what it is for (such as
 * "password_reset"), `code` and `link` what it carries (null when none), and `ttlMs` how
 * long its code is good (no limit when none).
 */
export function send(state, { to, channel = "email", kind, code = null, link = null, ttlMs = null }) {
  if (!CHANNELS.has(channel)) throw new Error(`unknown outbox channel: ${channel}`);
  const sentAt = Date.now();
  const entry = { to, channel, kind, code, link, sent_at: sentAt, expires_at: ttlMs === null ? null : sentAt + ttlMs, used: false };
  state.outbox.push(entry);
  return entry;
}

/** The entries sent to `to` (every entry when `to` is empty), oldest first. */
export function sentTo(state, to) {
  return state.outbox.filter((entry) => !to || entry.to === to);
}

/** Makes every code sent to `to` expire now; answers how many entries that touched. */
export function expireCodesSentTo(state, to) {
  const entries = sentTo(state, to).filter((entry) => entry.expires_at !== null);
  for (const entry of entries) entry.expires_at = Date.now() - 1;
  return entries.length;
}

/**
 * The entry of `kind` whose code is `code`, when it is the last code of that kind sent to
 * its address and unused: else 404; 410 once it has expired. With `use` the code is then
 * spent.
 */
export function checkCode(state, { kind, code, use = false }) {
  const entry = typeof code === "string" && code !== "" ? state.outbox.findLast((candidate) => candidate.kind === kind && candidate.code === code) : undefined;
  const latest = entry && state.outbox.findLast((candidate) => candidate.kind === kind && candidate.to === entry.to && candidate.code !== null);
  if (!entry || entry !== latest || entry.used) throw new HttpError(404, { message: "Código inválido." });
  if (entry.expires_at !== null && entry.expires_at <= Date.now()) throw new HttpError(410, { message: "Código expirado." });
  if (use) entry.used = true;
  return entry;
}

/** An entry as the control answers it. */
export function outboxEntry({ to, channel, kind, code, link, sent_at: sentAt, expires_at: expiresAt }) {
  return {
    to,
    channel,
    kind,
    code,
    link,
    sent_at: new Date(sentAt).toISOString(),
    expires_at: expiresAt === null ? null : new Date(expiresAt).toISOString(),
  };
}
