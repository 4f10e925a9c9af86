import { afterAll, beforeAll, beforeEach, expect, it } from "vitest";
import { startService } from "./server.mjs";

let service;

beforeAll(async () => {
  service = await startService();
});

afterAll(() => service?.close());

beforeEach(() => fetch(`${service.apiUrl}/__standin/reset`, { method: "POST" }));

async function roleIn(enterpriseId, token = "fixture-token-ana") {
  const response = await fetch(`${service.apiUrl}/api/auth/permission?enterprise_id=${enterpriseId}`, {
    headers: { Authorization: `Bearer ${token}` },
  });
  return { status: response.status, body: await response.json() };
}

it.each([
  [3, 200, { role: "owner" }],
  [4, 200, { role: "owner" }],
  [5, 403, undefined],
  [99, 404, undefined],
])("answers the role in enterprise %i with %i", async (enterpriseId, status, body) => {
  const answer = await roleIn(enterpriseId);
  expect(answer.status).toBe(status);
  if (body) expect(answer.body).toEqual(body);
});

it("follows a role changed in the state, and refuses an unknown token", async () => {
  service.state.enterprises.get("4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01").roles = { 1: "gerente" };
  expect((await roleIn(3)).body).toEqual({ role: "gerente" });
  expect((await roleIn(3, "nobody")).status).toBe(401);
});
