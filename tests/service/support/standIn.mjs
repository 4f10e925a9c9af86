// One set-up for the stand-in's tests: the service started for a test file and reset
// before each of its tests, calls as the page makes them, the control paths, and a
// builder for the accounts a test adds.

import { afterAll, beforeAll, beforeEach } from "vitest";
import { startService } from "../server.mjs";

// Records of fixtures/default.json.
export const ANA_TOKEN = "fixture-token-ana";
export const ACME = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
export const BETA = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";
export const GAMA = "5c4b3a29-1807-4f6e-9d5c-4b3a29180706";
export const VENDAS = "0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6";
// Bruno's token, of fixtures/settings.json.
export const BRUNO_TOKEN = "fixture-token-bruno";

const MOUNTS = { api: "/api", billing: "/billing/api" };

/** The answer's status, headers and JSON body (null for none). */
async function answerOf(response) {
  const text = await response.text();
  return { status: response.status, headers: response.headers, body: text === "" ? null : JSON.parse(text) };
}

/**
 * Starts the stand-in for the calling test file (`startService` options) and resets it
 * to its start fixtures before each test. The service is there once the tests run.
 */
export function useStandIn(options = {}) {
  let service;
  beforeAll(async () => {
    service = await startService(options);
  });
  afterAll(() => service?.close());
  beforeEach(() => control("POST", "/reset"));

  const running = () => {
    if (!service) throw new Error("the stand-in has not started yet");
    return service;
  };

  /** A control call under /__standin, with a JSON body when one is given. */
  function control(method, path, body) {
    const init = { method };
    if (body !== undefined) Object.assign(init, { headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
    return fetch(`${running().apiUrl}/__standin${path}`, init).then(answerOf);
  }

  /**
   * An API (or billing) call as the page makes it: Ana's bearer token unless `token` says
   * another (null: none), the enterprise scope header when given, and a JSON or FormData body.
   */
  function call(method, path, { body, token = ANA_TOKEN, enterprise, server = "api", headers = {} } = {}) {
    const sent = { ...headers };
    if (token !== null) sent.Authorization = `Bearer ${token}`;
    if (enterprise) sent["X-Enterprise-Id"] = enterprise;
    const init = { method, headers: sent };
    if (body instanceof FormData) init.body = body;
    else if (body !== undefined) Object.assign(init, { body: JSON.stringify(body), headers: { ...sent, "Content-Type": "application/json" } });
    return fetch(`${running().apiUrl}${MOUNTS[server]}${path}`, init).then(answerOf);
  }

  return {
    get service() {
      return running();
    },
    get state() {
      return running().state;
    },
    get url() {
      return running().apiUrl;
    },
    call,
    control,
  };
}

/**
 * A fixture of users, each filled out to a whole record (uuid, name, e-mail, verified);
 * a user given a `token` gets that bearer token.
 */
export function accounts(...users) {
  const fixture = { users: [], tokens: {} };
  for (const { token, ...fields } of users) {
    const id = fields.id;
    fixture.users.push({
      uuid: `00000000-0000-4000-8000-${String(id).padStart(12, "0")}`,
      name: `User ${id}`,
      email: `user${id}@example.com`,
      email_verified_at: "2024-01-10T12:00:00Z",
      ...fields,
    });
    if (token) fixture.tokens[token] = id;
  }
  return fixture;
}
