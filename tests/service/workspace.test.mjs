import { describe, expect, it } from "vitest";
import { ACME, BETA, GAMA, VENDAS, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();

const call = (method, path, body) => standIn.call(method, path, { body });

describe("enterprises", () => {
  it.each([
    [ACME, 200],
    [GAMA, 403],
    ["11111111-2222-4333-8444-555555555555", 404],
  ])("opens %s with %i", async (uuid, status) => {
    const answer = await call("GET", `/enterprise/${uuid}/uuid`);
    expect(answer.status).toBe(status);
    if (status === 200) {
      expect(answer.body.enterprise).toMatchObject({ id: 3, uuid: ACME, name: "Acme" });
      expect(answer.body.enterprise).not.toHaveProperty("members");
    }
  });

  it("remembers the switched and the last enterprise", async () => {
    expect((await call("POST", "/users/switch-enterprise", { enterprise_id: 4 })).status).toBe(200);
    expect((await call("POST", "/users/last-enterprise", { enterprise_uuid: BETA, source: "route" })).status).toBe(200);
    expect((await call("GET", "/users/last-enterprise")).body).toEqual({ last_enterprise_uuid: BETA });
    expect((await call("GET", "/users/verify-currents")).body).toEqual({ current_enterprise_uuid: BETA, user: { current_enterprise: 4 } });
    expect((await call("POST", "/users/switch-enterprise", { enterprise_id: 5 })).status).toBe(403);
  });

  it("refuses a report of an enterprise the user left, suggesting another", async () => {
    const answer = await call("POST", "/users/last-enterprise", { enterprise_uuid: GAMA, source: "visible" });
    expect(answer.status).toBe(403);
    expect(answer.body.data.suggested_enterprise).toMatchObject({ uuid: ACME });
  });

  it.each([
    [ACME, 200],
    [GAMA, 404],
  ])("checks the membership of %s with %i", async (uuid, status) => {
    expect((await call("GET", `/users/last-enterprise?enterprise_uuid=${uuid}`)).status).toBe(status);
  });
});

describe("environments", () => {
  it("answers the environment with the user's permission and keeps field visibility", async () => {
    const opened = await call("GET", `/environment/${VENDAS}/uuid?_t=1`);
    expect(opened.body.environment).toMatchObject({ id: 9, name: "Vendas", user_permission: { role_environment: "owner" } });

    const saved = await call("PUT", `/environment/${VENDAS}/field-visibility`, { field: "priority", view_option: "CARD", level: 2 });
    expect(saved.body.data.fields_by_level).toEqual({ 2: { native_fields: [{ key: "priority", label: "priority", view_option: "CARD" }] } });
    await call("PUT", `/environment/${VENDAS}/field-visibility`, { field: "priority", view_option: "NONE" });
    expect((await call("GET", `/environment/${VENDAS}/uuid`)).body.environment.fields.native_fields[0].view_option).toBe("NONE");
  });

  it.each([
    [{ field: "priority", view_option: "HIDDEN" }, 422],
    [{ view_option: "BOTH" }, 422],
  ])("refuses the change %j", async (body, status) => {
    expect((await call("PUT", `/environment/${VENDAS}/field-visibility`, body)).status).toBe(status);
  });

  it("does not know other environments", async () => {
    expect((await call("GET", "/environment/00000000-0000-4000-8000-000000000000/uuid")).status).toBe(404);
  });
});
