import { expect, it } from "vitest";
import { ACME, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();

const roleIn = (enterpriseId, token) => standIn.call("GET", `/auth/permission?enterprise_id=${enterpriseId}`, { token });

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
  standIn.state.enterprises.get(ACME).roles = { 1: "gerente" };
  expect((await roleIn(3)).body).toEqual({ role: "gerente" });
  expect((await roleIn(3, "nobody")).status).toBe(401);
});
