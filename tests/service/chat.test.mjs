import { describe, expect, it } from "vitest";
import { ACME, BETA, BRUNO_TOKEN, GAMA, accounts, useStandIn } from "./support/standIn.mjs";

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

describe("chat writes", () => {
  const post = (path, body, { enterprise = ACME, token } = {}) => standIn.call("POST", path, { body, enterprise, token });
  const PEOPLE = accounts({ id: 2, name: "Bruno Lima", token: BRUNO_TOKEN }, { id: 7, name: "Davi Melo", token: "token-davi" });
  const withPeople = () => standIn.control("POST", "/fixtures", { ...PEOPLE, enterprises: [{ id: 3, uuid: ACME, name: "Acme", members: [1, 2, 7] }] });

  it("adds a message as the chat's last, and a reset brings the fixture's chats back", async () => {
    const sent = await post("/chats/12/messages", { content: { text: " Tudo certo " } });
    expect(sent.status).toBe(201);
    expect(sent.body.data).toMatchObject({ author: { id: 1 }, content: { text: "Tudo certo" } });
    expect((await get("/chats/12/messages")).body.data.paginate.data.at(-1).id).toBe(sent.body.data.id);
    expect((await get("/chats/12")).body.data.last_message.id).toBe(sent.body.data.id);

    await standIn.control("POST", "/reset");
    expect(ids((await get("/chats/12/messages")).body.data.paginate.data)).toEqual([101, 102, 103]);
  });

  it.each([
    ["/chats/12/messages", { content: { text: "  " } }, 422],
    ["/chats/12/messages", { content: "oi" }, 422],
    ["/chats/99/messages", { content: { text: "oi" } }, 404],
    ["/chats/channel", { name: "" }, 422],
    ["/chats/direct", { user_id: 77 }, 422],
    ["/chats/direct", {}, 422],
  ])("refuses POST %s with %j", async (path, body, status) => {
    expect((await post(path, body)).status).toBe(status);
  });

  it("makes a direct chat once, seen by its two people under the other's name", async () => {
    await withPeople();
    const made = await post("/chats/direct", { user_id: 7 });
    expect(made.status).toBe(201);
    expect(made.body.data).toMatchObject({ kind: "direct", name: "Davi Melo", avatar: { user_id: 7 } });
    expect(made.body.data.members).toBeUndefined();

    const again = await post("/chats/direct", { user_id: 1 }, { token: "token-davi" });
    expect(again.status).toBe(200);
    expect(again.body.data).toMatchObject({ id: made.body.data.id, name: "Ana Souza" });
    expect((await post("/chats/direct", { user_id: 7 })).body.data.id).toBe(made.body.data.id);
    expect(ids((await get("/chats", { token: BRUNO_TOKEN })).body.data.directs)).not.toContain(made.body.data.id);
  });

  it("finds the fixture's direct chat by the person its avatar names", async () => {
    await withPeople();
    expect((await post("/chats/direct", { user_id: 2 })).body.data.id).toBe(12);
  });

  it("creates a channel listed under the channels", async () => {
    const made = await post("/chats/channel", { name: " Projetos " });
    expect(made.status).toBe(201);
    expect(made.body.data).toMatchObject({ kind: "channel", name: "Projetos", notification_level: "all" });
    expect(ids((await get("/chats")).body.data.channel)).toEqual([made.body.data.id]);
  });

  it("answers an environment's chat by its environment id, else null", async () => {
    expect((await get("/environment/9/chat")).body.data).toMatchObject({ id: 14, kind: "environment" });
    await standIn.control("POST", "/fixtures", { environments: [{ id: 30, uuid: "30303030-3030-4030-8030-303030303030", name: "Sem conversa", enterprise_id: 3, members: [1] }] });
    expect((await get("/environment/30/chat")).body).toEqual({ data: null });
    expect((await get("/environment/999/chat")).status).toBe(404);
  });

  it("lists a chat with the level the user set", async () => {
    await standIn.call("PUT", "/chats/12/notification-level", { body: { level: "none" }, enterprise: ACME });
    expect((await get("/chats")).body.data.directs[0]).toMatchObject({ id: 12, notification_level: "none" });
  });
});

describe("sidebar writes", () => {
  const post = (path, options = {}) => standIn.call("POST", path, { enterprise: ACME, ...options });
  const put = (path, body, options = {}) => standIn.call("PUT", path, { body, enterprise: ACME, ...options });

  it("hides a chat from the list, keeps it in the directories and shows it on the next toggle", async () => {
    const hid = await post("/chats/12/toggle-list");
    expect(hid.body.data).toMatchObject({ id: 12, action: "hidden" });
    expect(ids((await get("/chats")).body.data.directs)).toEqual([]);
    expect(ids((await get("/chats/directories")).body.data.directs)).toEqual([12, 16]);

    expect((await post("/chats/16/toggle-list")).body.data.action).toBe("shown");
    expect((await post("/chats/12/toggle-list")).body.data.action).toBe("shown");
    expect(ids((await get("/chats")).body.data.directs)).toEqual([12, 16]);
    expect((await post("/chats/99/toggle-list")).status).toBe(404);
  });

  it("keeps the user's layout and answers it", async () => {
    const style = { sort: { directs: { 16: 0, 12: 1 } } };
    expect((await put("/chats/chats-style", { chats_style: style })).body).toEqual({ data: { chats_style: style } });
    expect((await get("/chats")).body.data.chats_style).toEqual(style);
    expect((await put("/chats/chats-style", { chats_style: [] })).status).toBe(422);
  });

  it("flips a chat's favourite flag, which moves it into the favourites", async () => {
    expect((await post("/chats/12/favorite")).body.data).toEqual({ id: 12, is_favorite: true });
    expect(ids((await get("/chats")).body.data.favorites)).toEqual([12, 13]);
    expect((await post("/chats/12/favorite")).body.data.is_favorite).toBe(false);
  });
});
