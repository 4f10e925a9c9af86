import { describe, expect, it } from "vitest";
import { ACME, BETA, GAMA, useStandIn } from "./support/standIn.mjs";

const standIn = useStandIn();

const get = (path, { enterprise = ACME, token } = {}) => standIn.call("GET", path, { enterprise, token });

const ids = (list) => list.map((chat) => chat.id);

describe("chats", () => {
  it("lists the enterprise's visible chats by section, favourites apart", async () => {
    const { status, body } = await get("/chats");
    expect(status).toBe(200);
    const { favorites, directs, environments, channel, connections, chats_style } = body.data;
    expect([ids(favorites), ids(directs), ids(environments), ids(channel), ids(connections)]).toEqual([[13], [12], [14], [], [15]]);
    expect(chats_style).toEqual({ sort: {} });
  });

  it("keeps the hidden chat for the directories", async () => {
    const { body } = await get("/chats/directories");
    expect(ids(body.data.directs)).toEqual([12, 16]);
  });

  it("answers one chat, and 404 for a chat of no enterprise of the request", async () => {
    expect((await get("/chats/12")).body.data).toMatchObject({ id: 12, name: "Bruno Lima", kind: "direct" });
    expect((await get("/chats/12", { enterprise: BETA })).status).toBe(404);
  });

  it("pages a chat's messages from the newest, each page in sent order", async () => {
    const first = (await get("/chats/12/messages?page=1&per_page=2")).body.data.paginate;
    expect(first).toMatchObject({ current_page: 1, last_page: 2, total: 3 });
    expect(ids(first.data)).toEqual([102, 103]);
    const second = (await get("/chats/12/messages?page=2&per_page=2")).body.data.paginate;
    expect(ids(second.data)).toEqual([101]);
    expect(ids((await get("/chats/12/messages")).body.data.paginate.data)).toEqual([101, 102, 103]);
  });

  it.each([
    ["no token", { token: "nobody" }, 401],
    ["no enterprise", { enterprise: null }, 404],
    ["an enterprise the user left", { enterprise: GAMA }, 403],
  ])("refuses a request with %s", async (_case, options, status) => {
    expect((await get("/chats", options)).status).toBe(status);
  });

  it("lists nothing for a member's enterprise without chats", async () => {
    const { body } = await get("/chats", { enterprise: BETA });
    expect(body.data).toMatchObject({ favorites: [], directs: [], channel: [] });
  });
});
