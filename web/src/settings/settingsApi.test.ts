import { HttpResponse } from "msw";
import { beforeEach, describe, expect, it } from "vitest";
import { scriptApi, signIn } from "../core/enterprise/testing";
import { createEnterprise, fetchEnterpriseMembers, fetchUserEnterprises } from "../core/enterprise/enterprisesApi";
import { acceptInvitationByUuid } from "./invitationsApi";

const ACME_UUID = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const INVITE = "b1c2d3e4-f5a6-4b7c-8d9e-0f1a2b3c4d5e";
const NEW = { name: "Delta", user_id: 1, is_new_enterprise: true };

beforeEach(() => {
  signIn();
  window.history.replaceState(null, "", `/c/${ACME_UUID}/e/env-1/k`);
});

describe("enterprise calls", () => {
  it("read the lists from their answers, empty when the answer has none", async () => {
    scriptApi({
      "GET /user/access/enterprise/1": () => HttpResponse.json({ enterprise_pivot: [{ enterprise_id: 3, enterprise: { id: 3, uuid: ACME_UUID } }] }),
      "GET /enterprise/all-users/3": () => HttpResponse.json({ message: "ok" }),
    });
    expect(await fetchUserEnterprises(1)).toEqual([{ enterprise_id: 3, enterprise: { id: 3, uuid: ACME_UUID } }]);
    expect(await fetchEnterpriseMembers(3)).toEqual([]);
  });

  it.each([
    ["under enterprise", { enterprise: { id: 7, uuid: "u-7" } }, { id: 7, uuid: "u-7" }],
    ["as the body", { id: 8, uuid: "u-8" }, { id: 8, uuid: "u-8" }],
  ])("answer the created enterprise %s", async (_case, answer, expected) => {
    const calls = scriptApi({ "POST /enterprise": () => HttpResponse.json(answer, { status: 201 }) });
    await expect(createEnterprise(NEW)).resolves.toEqual(expected);
    expect(calls.map(({ body }) => body)).toEqual([NEW]);
  });

  it.each([
    ["the server's message", () => HttpResponse.json({ message: "Nome já usado" }, { status: 422 }), { status: 422, message: "Nome já usado", error: { message: "Nome já usado" } }],
    ["none", () => HttpResponse.json({}, { status: 500 }), { status: 500, message: "Erro desconhecido", error: {} }],
  ])("reject a failed creation with %s", async (_case, answer, expected) => {
    scriptApi({ "POST /enterprise": answer });
    await expect(createEnterprise(NEW)).rejects.toEqual(expected);
  });
});

describe("accepting an invitation by its uuid", () => {
  it.each([
    ["invited_enterprise", { invited_enterprise: { id: 5, uuid: "g", name: "Gama" } }],
    ["enterprise", { enterprise: { id: 5, uuid: "g", name: "Gama" } }],
  ])("sends no scope and answers the %s joined", async (_field, answer) => {
    const calls = scriptApi({ [`POST /enterprise/accept-invite-by-uuid/${INVITE}`]: () => HttpResponse.json(answer) });
    await expect(acceptInvitationByUuid(INVITE)).resolves.toEqual({ id: 5, uuid: "g", name: "Gama" });
    const [call] = calls;
    expect(call?.body).toEqual({ uuid: INVITE });
    expect([call?.headers.get("X-Enterprise-Id"), call?.headers.get("X-Environment-Id")]).toEqual(["", ""]);
  });

  it("puts a uuid that is no path segment nowhere", async () => {
    const calls = scriptApi({});
    await expect(acceptInvitationByUuid("..")).rejects.toThrow("not usable as a path segment");
    expect(calls).toEqual([]);
  });
});
