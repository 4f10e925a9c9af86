// Faults the tests switch on through the control paths: a method and path answer a
// given status, wait, or lose their connection (before the change is applied, or after
// it, when only the answer is lost), for their next N requests, then answer as usual
// again. With a `chance`, each request is hit by a draw from a generator seeded with
// `seed`, so a randomized run repeats exactly.

import { STATUS_CODES } from "node:http";
import { HttpError } from "./http.mjs";
import { pathPattern } from "./router.mjs";

const METHODS = ["GET", "POST", "PUT", "PATCH", "DELETE"];
const MAX_TIMES = 1000;
const MAX_DELAY_MS = 20_000;
const MAX_PATH = 500;
const CUTS = ["before", "after"];

/** A small seeded generator of numbers in [0, 1). */
function seededRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function refuse(message) {
  throw new HttpError(400, { message });
}

function isIntegerIn(value, low, high) {
  return Number.isInteger(value) && value >= low && value <= high;
}

/**
 * A fault from the control body `{ method, path, status?, body?, cut?, delay_ms?, times?,
 * chance?, seed? }`: `path` is the whole path ("/api/auth/me", ":name" matching one
 * segment), at least one of `status` (answered with `body`, or a message), `cut`
 * ("before" or "after" the change) and `delay_ms` is given, `times` (the requests hit)
 * is 1 unless said, `chance` (above 0, at most 1) comes with an integer `seed`. Bad input
 * is refused with 400.
 */
export function readFault(input) {
  if (typeof input !== "object" || input === null || Array.isArray(input)) refuse("A fault object is required");
  const { method, path, status, body, cut, delay_ms: delayMs = 0, times = 1, chance = 1, seed } = input;
  if (!METHODS.includes(method)) refuse(`method: one of ${METHODS.join(", ")}`);
  if (typeof path !== "string" || !path.startsWith("/") || path.length > MAX_PATH) {
    refuse(`path: a path from "/", at most ${MAX_PATH} characters`);
  }
  if (status !== undefined && !isIntegerIn(status, 400, 599)) refuse("status: a failure status from 400 to 599");
  if (!isIntegerIn(delayMs, 0, MAX_DELAY_MS)) refuse(`delay_ms: milliseconds from 0 to ${MAX_DELAY_MS}`);
  if (cut !== undefined && !CUTS.includes(cut)) refuse(`cut: one of ${CUTS.join(", ")}`);
  if (cut !== undefined && status !== undefined) refuse("cut: a lost connection answers no status");
  if (status === undefined && cut === undefined && delayMs === 0) refuse("status, cut or delay_ms: what the fault does");
  if (body !== undefined && status === undefined) refuse("body: only with a status");
  if (!isIntegerIn(times, 1, MAX_TIMES)) refuse(`times: a count from 1 to ${MAX_TIMES}`);
  if (typeof chance !== "number" || !(chance > 0 && chance <= 1)) refuse("chance: a number above 0, at most 1");
  if (chance < 1 && !Number.isSafeInteger(seed)) refuse("seed: an integer, with a chance");
  const answer = status === undefined ? null : { status, body: body ?? { message: STATUS_CODES[status] ?? `HTTP ${status}` } };
  const draw = chance < 1 ? seededRandom(seed) : null;
  return { method, path, regex: pathPattern(path).regex, answer, cut: cut ?? null, delayMs, remaining: times, chance, draw };
}

/** The pending faults as the control answers them. */
export function describeFaults(faults) {
  return faults.map(({ method, path, answer, cut, delayMs, remaining, chance }) => ({
    method,
    path,
    status: answer?.status ?? null,
    ...(cut ? { cut } : {}),
    delay_ms: delayMs,
    remaining,
    ...(chance < 1 ? { chance } : {}),
  }));
}

/** Takes one request's turn of the first fault for its method and path: the fault, or null (also when its draw misses). */
function takeFault(faults, method, path) {
  const index = faults.findIndex((fault) => fault.method === method && fault.regex.test(path));
  if (index === -1) return null;
  const fault = faults[index];
  if (fault.draw && fault.draw() >= fault.chance) return null;
  fault.remaining -= 1;
  if (fault.remaining === 0) faults.splice(index, 1);
  return fault;
}

/**
 * Applies the fault due for a request, if any: waits its delay, then throws its answer
 * as an HttpError; answers the connection cut due ("before" or "after" the change), or
 * null to let the request go on.
 */
export async function applyFault(faults, method, path) {
  const fault = takeFault(faults, method, path);
  if (!fault) return null;
  if (fault.delayMs > 0) await new Promise((resolve) => setTimeout(resolve, fault.delayMs));
  if (fault.answer) throw new HttpError(fault.answer.status, fault.answer.body);
  return fault.cut;
}
