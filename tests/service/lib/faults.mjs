// Faults the tests switch on through the control paths: a method and path answer a
// given status, or wait, for their next N requests, then answer as usual again.

import { STATUS_CODES } from "node:http";
import { HttpError } from "./http.mjs";
import { pathPattern } from "./router.mjs";

const METHODS = ["GET", "POST", "PUT", "PATCH", "DELETE"];
const MAX_TIMES = 1000;
const MAX_DELAY_MS = 20_000;
const MAX_PATH = 500;

function refuse(message) {
  throw new HttpError(400, { message });
}

function isIntegerIn(value, low, high) {
  return Number.isInteger(value) && value >= low && value <= high;
}

/**
 * A fault from the control body `{ method, path, status?, body?, delay_ms?, times? }`:
 * `path` is the whole path ("/api/auth/me", ":name" matching one segment), at least one
 * of `status` (answered with `body`, or a message) and `delay_ms` is given, `times`
 * is 1 unless said. Bad input is refused with 400.
 */
export function readFault(input) {
  if (typeof input !== "object" || input === null || Array.isArray(input)) refuse("A fault object is required");
  const { method, path, status, body, delay_ms: delayMs = 0, times = 1 } = input;
  if (!METHODS.includes(method)) refuse(`method: one of ${METHODS.join(", ")}`);
  if (typeof path !== "string" || !path.startsWith("/") || path.length > MAX_PATH) {
    refuse(`path: a path from "/", at most ${MAX_PATH} characters`);
  }
  if (status !== undefined && !isIntegerIn(status, 400, 599)) refuse("status: a failure status from 400 to 599");
  if (!isIntegerIn(delayMs, 0, MAX_DELAY_MS)) refuse(`delay_ms: milliseconds from 0 to ${MAX_DELAY_MS}`);
  if (status === undefined && delayMs === 0) refuse("status or delay_ms: what the fault does");
  if (body !== undefined && status === undefined) refuse("body: only with a status");
  if (!isIntegerIn(times, 1, MAX_TIMES)) refuse(`times: a count from 1 to ${MAX_TIMES}`);
  const answer = status === undefined ? null : { status, body: body ?? { message: STATUS_CODES[status] ?? `HTTP ${status}` } };
  return { method, path, regex: pathPattern(path).regex, answer, delayMs, remaining: times };
}

/** The pending faults as the control answers them. */
export function describeFaults(faults) {
  return faults.map(({ method, path, answer, delayMs, remaining }) => ({
    method,
    path,
    status: answer?.status ?? null,
    delay_ms: delayMs,
    remaining,
  }));
}

/** Takes one request's turn of the first fault for its method and path: the fault, or null. */
function takeFault(faults, method, path) {
  const index = faults.findIndex((fault) => fault.method === method && fault.regex.test(path));
  if (index === -1) return null;
  const fault = faults[index];
  fault.remaining -= 1;
  if (fault.remaining === 0) faults.splice(index, 1);
  return fault;
}

/**
 * Applies the fault due for a request, if any: waits its delay, then throws its answer
 * as an HttpError; a fault with a delay only lets the request go on.
 */
export async function applyFault(faults, method, path) {
  const fault = takeFault(faults, method, path);
  if (!fault) return;
  if (fault.delayMs > 0) await new Promise((resolve) => setTimeout(resolve, fault.delayMs));
  if (fault.answer) throw new HttpError(fault.answer.status, fault.answer.body);
}
