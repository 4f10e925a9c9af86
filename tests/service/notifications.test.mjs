import { describe, expect, it, vi } from "vitest";
import { ACME, BETA, accounts, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn({ fixtures: ["default", "notifications"] });

const get = (query, token) => standIn.call("GET", `/notifications${query}`, { token });
const post = (path, enterprise) => standIn.call("POST", `/notifications${path}`, { body: {}, enterprise });
const ids = (answer) => answer.body.data.data.map((item) => item.id);

describe("the inbox", () => {
  it.each([
    ["", [502, 501, 503, 504]],
    ["?status=inbox", [502, 501, 504]],
    ["?status=archived", [503]],
    [`?enterprise_uuid=${ACME}`, [502, 501, 504]],
    [`?status=archived&enterprise_uuid=${BETA}`, [503]],
  ])("lists %j newest first as %j", async (query, expected) => {
    const answer = await get(query);
    expect(ids(answer)).toEqual(expected);
    expect(answer.body.data).toMatchObject({ current_page: 1, last_page: 1, total: expected.length });
    expect(answer.body.data.data[0]).not.toHaveProperty("user_id");
  });

  it("lists an item about another enterprise in the inbox it names, without that field", async () => {
    await standIn.control("POST", "/fixtures", { notifications: [{ id: 601, user_id: 1, enterprise_id: 4, inbox_enterprise_id: 3, created_at: "2024-06-01" }] });
    const acme = await get(`?enterprise_uuid=${ACME}`);
    expect(ids(acme)).toEqual([601, 502, 501, 504]);
    expect(acme.body.data.data[0]).toMatchObject({ enterprise_id: 4 });
    expect(acme.body.data.data[0]).not.toHaveProperty("inbox_enterprise_id");
    expect(ids(await get(`?enterprise_uuid=${BETA}`))).toEqual([503, 504]);
  });

  it("pages 20 items a page and keeps every user's inbox apart", async () => {
    const many = Array.from({ length: 21 }, (_, index) => ({ id: 900 + index, user_id: 7, created_at: `2024-06-${String(index + 1).padStart(2, "0")}` }));
    await standIn.control("POST", "/fixtures", { ...accounts({ id: 7, token: "token-7" }), notifications: many });
    const second = await get("?page=2", "token-7");
    expect(ids(second)).toEqual([900]);
    expect(second.body.data).toMatchObject({ current_page: 2, last_page: 2, total: 21 });
    expect(ids(await get(""))).toHaveLength(4);
  });

  it.each([
    ["?status=deleted", undefined, 422],
    ["?enterprise_uuid=unknown", undefined, 404],
    ["", null, 401],
  ])("refuses %j (token %s) with %i", async (query, token, status) => {
    expect((await get(query, token)).status).toBe(status);
  });

  it("marks one item read and publishes the read with its card on the user's channel", async () => {
    const publish = vi.spyOn(standIn.service.realtime, "publish");
    expect((await post("/501/verify")).status).toBe(200);
    expect(publish).toHaveBeenCalledWith({ channels: ["private-dev.user.1"], name: "notification.read", data: { notification_id: 501, card_id: 71 } });
    const unread = (await get("?status=inbox")).body.data.data.filter((item) => !item.verified).map((item) => item.id);
    expect(unread).toEqual([502, 504]);
    expect((await post("/999/verify")).status).toBe(404);
  });

  it("marks every item of the request's enterprise read and publishes the read-all with that enterprise", async () => {
    const publish = vi.spyOn(standIn.service.realtime, "publish");
    expect((await post("/verify-all", ACME)).body).toEqual({ success: true, updated: 3 });
    expect(publish).toHaveBeenCalledWith({ channels: ["private-dev.user.1"], name: "notification.read_all", data: { enterprise_id: 3 } });
    expect((await get("")).body.data.data.every((item) => item.verified)).toBe(true);
  });

  it("archives and unarchives one item and all of them", async () => {
    await post("/501/archive");
    expect(ids(await get("?status=archived"))).toEqual([501, 503]);
    await post("/501/unarchive");
    expect(ids(await get("?status=archived"))).toEqual([503]);
    await post("/archive-all");
    expect(ids(await get("?status=inbox"))).toEqual([]);
    await post("/unarchive-all", BETA);
    expect(ids(await get("?status=inbox"))).toEqual([503, 504]);
  });
});
