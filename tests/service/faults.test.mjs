import { describe, expect, it, vi } from "vitest";
import { ACME, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();

const addFault = (fault) => standIn.control("POST", "/faults", fault);
const reached = (path) => standIn.state.requests.filter((request) => request.path === path).length;

describe("faults", () => {
  it("fails exactly the next N requests of the method and path, then answers as usual", async () => {
    expect((await addFault({ method: "GET", path: "/api/auth/me", status: 503, times: 2 })).status).toBe(201);

    const statuses = [];
    for (let turn = 0; turn < 3; turn += 1) {
      statuses.push((await standIn.call("GET", "/auth/me")).status);
      // Another path and another method of the same path are left alone.
      expect((await standIn.call("GET", "/user-language")).status).toBe(200);
      expect((await standIn.call("POST", "/auth/me")).status).toBe(404);
    }
    expect(statuses).toEqual([503, 503, 200]);
    expect(reached("/auth/me")).toBe(6);
    expect((await standIn.control("GET", "/faults")).body).toEqual({ faults: [] });
  });

  it.each([
    [
      "a path pattern, with the body given",
      { method: "GET", path: "/api/enterprise/:uuid/uuid", status: 500, body: { message: "down" } },
      ["GET", `/enterprise/${ACME}/uuid`, {}],
      { status: 500, body: { message: "down" } },
    ],
    [
      "a billing path, with the status's own message",
      { method: "POST", path: "/billing/api/checkout", status: 402 },
      ["POST", "/checkout", { server: "billing", body: {} }],
      { status: 402, body: { message: "Payment Required" } },
    ],
    [
      "a delayed failure",
      { method: "PUT", path: "/api/environment/:uuid/field-visibility", status: 504, delay_ms: 20 },
      ["PUT", "/environment/x/field-visibility", { body: {} }],
      { status: 504, body: { message: "Gateway Timeout" } },
    ],
  ])("answers %s, across origins", async (_case, fault, [method, path, options], expected) => {
    await addFault(fault);
    const answer = await standIn.call(method, path, { ...options, headers: { Origin: "oxapp://localhost" } });
    expect(answer).toMatchObject(expected);
    expect(answer.headers.get("access-control-allow-origin")).toBe("oxapp://localhost");
  });

  it("holds a delayed request back, and lets the next one through at once", async () => {
    await addFault({ method: "GET", path: "/api/auth/me", delay_ms: 400 });
    const order = [];
    const first = standIn.call("GET", "/auth/me").then((answer) => order.push(["first", answer.status]));
    await vi.waitFor(() => expect(reached("/auth/me")).toBe(1));
    await standIn.call("GET", "/auth/me").then((answer) => order.push(["second", answer.status]));
    await first;
    expect(order).toEqual([
      ["second", 200],
      ["first", 200],
    ]);
  });

  it("drops pending faults on request and on reset, and never fails its own control paths", async () => {
    await addFault({ method: "GET", path: "/api/auth/me", status: 500, times: 5 });
    await addFault({ method: "POST", path: "/__standin/reset", status: 500 });
    expect((await standIn.control("GET", "/faults")).body.faults).toEqual([
      { method: "GET", path: "/api/auth/me", status: 500, delay_ms: 0, remaining: 5 },
      { method: "POST", path: "/__standin/reset", status: 500, delay_ms: 0, remaining: 1 },
    ]);
    expect((await standIn.control("POST", "/reset")).status).toBe(204);
    expect((await standIn.call("GET", "/auth/me")).status).toBe(200);

    await addFault({ method: "GET", path: "/api/auth/me", status: 500 });
    expect((await standIn.control("DELETE", "/faults")).status).toBe(204);
    expect((await standIn.call("GET", "/auth/me")).status).toBe(200);
  });

  it.each([
    ["no object", undefined, /fault object/],
    ["a list", [], /fault object/],
    ["an unknown method", { method: "OPTIONS", path: "/api/x", status: 500 }, /method/],
    ["a path not from /", { method: "GET", path: "api/x", status: 500 }, /path/],
    ["a status that is no failure", { method: "GET", path: "/api/x", status: 200 }, /status/],
    ["a status as text", { method: "GET", path: "/api/x", status: "503" }, /status/],
    ["a negative delay", { method: "GET", path: "/api/x", delay_ms: -1 }, /delay_ms/],
    ["a delay past the limit", { method: "GET", path: "/api/x", delay_ms: 600_000 }, /delay_ms/],
    ["neither status nor delay", { method: "GET", path: "/api/x" }, /status, cut or delay_ms/],
    ["an unknown cut", { method: "GET", path: "/api/x", cut: "during" }, /cut/],
    ["a cut with a status", { method: "GET", path: "/api/x", cut: "before", status: 500 }, /cut/],
    ["a chance without a seed", { method: "GET", path: "/api/x", status: 500, chance: 0.5 }, /seed/],
    ["a chance of nothing", { method: "GET", path: "/api/x", status: 500, chance: 0, seed: 1 }, /chance/],
    ["a body without a status", { method: "GET", path: "/api/x", delay_ms: 10, body: {} }, /body/],
    ["no times", { method: "GET", path: "/api/x", status: 500, times: 0 }, /times/],
    ["a fraction of times", { method: "GET", path: "/api/x", status: 500, times: 1.5 }, /times/],
  ])("refuses %s with 400 and says what is wrong", async (_case, fault, message) => {
    const answer = await addFault(fault);
    expect(answer.status).toBe(400);
    expect(answer.body.message).toMatch(message);
    expect((await standIn.control("GET", "/faults")).body).toEqual({ faults: [] });
  });
});
