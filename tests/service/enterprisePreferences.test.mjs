import { describe, expect, it } from "vitest";
import { ACME, BETA, GAMA, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();

const get = (enterprise, token) => standIn.call("GET", "/enterprise/preferences", { enterprise, token });
const put = (enterprise, body, token) => standIn.call("PUT", "/enterprise/preferences", { enterprise, body, token });

describe("enterprise preferences", () => {
  it("keeps a saved object per user and enterprise", async () => {
    expect((await get(ACME)).body).toEqual({ data: {} });
    const saved = { my_tasks_style: { card_painel_size: "modal", sort: "due" } };
    expect((await put(ACME, saved)).body).toEqual({ data: saved });
    expect((await get(ACME)).body).toEqual({ data: saved });
    expect((await get(BETA)).body).toEqual({ data: {} });
    await put(ACME, { chats_style: { card_painel_size: "full" } });
    expect((await get(ACME)).body.data).toEqual({ chats_style: { card_painel_size: "full" } });
  });

  it.each([
    ["without a session", () => get(ACME, null), 401],
    ["without an enterprise", () => get(undefined), 422],
    ["in an enterprise of others", () => get(GAMA), 403],
    ["with a list", () => put(ACME, [1]), 422],
    ["with an area that is no object", () => put(ACME, { chats_style: "full" }), 422],
  ])("refuses a call %s", async (_case, call, status) => {
    expect((await call()).status).toBe(status);
  });
});
