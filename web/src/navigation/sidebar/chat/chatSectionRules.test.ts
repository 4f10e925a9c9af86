import { describe, expect, it } from "vitest";
import type { Chat } from "../../../chat/chat";
import {
  buildSections,
  chatTabOf,
  dropOnFavoritesZone,
  dropOutcome,
  moveOver,
  orderMapOf,
  sectionIdLists,
  sectionOf,
  variantEntries,
  withSectionOrder,
  withoutChat,
} from "./chatSectionRules";

const shared = { is_shared: true, enterprises: [{ id: 4 }] };

describe("the section of a chat", () => {
  it.each<[string, Partial<Chat>, string]>([
    ["a direct chat", { kind: "direct" }, "directs"],
    ["an environment chat", { kind: "environment" }, "environments"],
    ["a channel", { kind: "channel" }, "channel"],
    ["the enterprise chat", { kind: "enterprise" }, "channel"],
    ["a shared channel", { kind: "channel", ...shared }, "connections"],
    ["a connection", { kind: "connect", ...shared }, "connections"],
    ["a shared direct chat", { kind: "direct", ...shared }, "directs"],
    ["a channel marked shared with no enterprises", { kind: "channel", is_shared: true, enterprises: [] }, "channel"],
    ["a favourite", { kind: "direct", is_favorite: true }, "favorites"],
  ])("%s is in %s", (_case, fields, section) => {
    expect(sectionOf({ id: 1, ...fields })).toBe(section);
  });

  it("lists a shared direct chat once, in the dialogs of the people only", () => {
    const chat = { id: 5, name: "Eva", kind: "direct", ...shared };
    const directories = { directs: [chat], connections: [chat] };
    expect(variantEntries(directories, [], "people", false).map(({ chat }) => chat.id)).toEqual([5]);
    expect(variantEntries(directories, [], "connections", false)).toEqual([]);
  });
});

const at = (id: number, sentAt: string | null, fields: Partial<Chat> = {}): Chat => ({ id, kind: "direct", last_message: sentAt ? { sent_at: sentAt } : null, ...fields });

describe("the order of a section", () => {
  const chats = [at(1, "2024-05-01 10:00:00"), at(2, null), at(3, "2024-05-03 10:00:00"), at(4, "2024-05-02 10:00:00")];
  const directs = (sort: unknown) => buildSections(chats, { sort } as never).directs.map((chat) => chat.id);

  it.each<[string, unknown, number[]]>([
    ["by the newest message without a map, chats without one last", {}, [3, 4, 1, 2]],
    ["by the map, the chats it misses last by their newest message", { directs: { 2: 0, 1: 1 } }, [2, 1, 3, 4]],
    ["by the newest message for an empty map", { directs: {} }, [3, 4, 1, 2]],
    ["by the newest message for a map of other things than numbers", { directs: { 2: "0", 1: 1 } }, [3, 4, 1, 2]],
    ["by the newest message for a list in place of the map", { directs: [2, 1] }, [3, 4, 1, 2]],
  ])("is %s", (_case, sort, order) => {
    expect(directs(sort)).toEqual(order);
  });

  it("keeps a dragged order when a newer message arrives", () => {
    const dragged = withSectionOrder({ sort: {} }, "directs", [1, 3, 4, 2]);
    const later = chats.map((chat) => (chat.id === 2 ? { ...chat, last_message: { sent_at: "2024-06-01 00:00:00" } } : chat));
    expect(buildSections(later, dragged).directs.map((chat) => chat.id)).toEqual([1, 3, 4, 2]);
  });

  it("saves each chat once and keeps the other sections' maps", () => {
    const style = withSectionOrder({ sort: { channel: { 9: 0 } }, theme: "x" }, "directs", [3, 1, 3, 2]);
    expect(style).toEqual({ theme: "x", sort: { channel: { 9: 0 }, directs: { 3: 0, 1: 1, 2: 2 } } });
    expect(orderMapOf(style, "directs")).toEqual({ 3: 0, 1: 1, 2: 2 });
  });
});

describe("dragging", () => {
  const direct = at(1, "2024-05-03 10:00:00");
  const chats = [direct, at(2, "2024-05-02 10:00:00"), at(5, null, { kind: "channel" }), at(7, null, { kind: "channel", is_favorite: true }), at(8, null, { kind: "direct", is_favorite: true })];
  const lists = sectionIdLists(buildSections(chats, { sort: {} }));

  it("lets a chat into the favourites or its own section only", () => {
    expect(moveOver(lists, direct, 5, false)).toBe(lists);
    const over = moveOver(lists, direct, 7, true);
    expect(over.favorites).toEqual([7, 1, 8]);
    expect(over.directs).toEqual([2]);
    expect(dropOutcome(over, direct, 1)).toEqual({ section: "favorites", order: [7, 1, 8], favorite: true });
  });

  it("makes a favourite dropped back in its own section a normal chat", () => {
    const favorite = chats[4] as Chat;
    const back = moveOver(lists, favorite, 1, false);
    expect(back.directs).toEqual([8, 1, 2]);
    expect(dropOutcome(back, favorite, 8)).toEqual({ section: "directs", order: [8, 1, 2], favorite: false });
  });

  it("reorders inside a section to the place of the row under the pointer", () => {
    expect(dropOutcome(lists, at(2, null), 1)).toEqual({ section: "directs", order: [2, 1] });
  });

  it("does nothing for a drop on a row no longer listed, or a chat in a section it may not be in", () => {
    expect(dropOutcome(lists, direct, 99)).toBeNull();
    expect(dropOutcome({ ...lists, directs: [2], channel: [5, 1] }, direct, 5)).toBeNull();
  });

  it("makes a chat dropped on the favourites zone the one ordered favourite", () => {
    expect(dropOnFavoritesZone(direct)).toEqual({ section: "favorites", order: [1], favorite: true });
    expect(dropOnFavoritesZone(chats[3] as Chat)).toEqual({ section: "favorites", order: [7] });
    const style = withSectionOrder({ sort: {} }, "favorites", [8]);
    expect(buildSections(chats, style).favorites.map((chat) => chat.id)).toEqual([8, 7]);
  });
});

describe("the chat answer without a hidden chat", () => {
  it("leaves it out of every list at any depth and keeps the rest", () => {
    const data = {
      favorites: [{ id: 12, name: "a" }, { id: 13 }],
      directs: [[{ id: 12 }, { id: 14 }], { id: 15, children: [{ id: "12" }] }],
      channel: [],
      chats_style: { sort: { directs: { 12: 0 } } },
    };
    expect(withoutChat(data as never, 12)).toEqual({
      favorites: [{ id: 13 }],
      directs: [[{ id: 14 }], { id: 15, children: [] }],
      channel: [],
      chats_style: { sort: { directs: { 12: 0 } } },
    });
  });
});

describe("the dialogs' entries", () => {
  const directories = {
    favorites: [{ id: 3, name: "Érica", kind: "direct", is_favorite: true }],
    directs: [{ id: 1, name: "Zeca", kind: "direct" }, { id: 2, name: "ana", kind: "direct" }, { id: 4, name: "Bruno", kind: "direct" }],
    channel: [{ id: 6, name: "Geral", kind: "channel" }],
  };
  const listed: Chat[] = [{ id: 4, name: "Bruno", kind: "direct" }, { id: 1, name: "Zeca", kind: "direct" }];
  const names = (entries: ReturnType<typeof variantEntries>) => entries.map(({ chat, listed }) => `${chat.name}${listed ? "" : " (hidden)"}${chat.is_favorite ? " *" : ""}`);

  it("lists the hidden chats of the variant once, in the Portuguese collation", () => {
    expect(names(variantEntries(directories, listed, "people", false))).toEqual(["ana (hidden)", "Érica (hidden) *"]);
  });

  it("manages the listed and the hidden chats of the variant together", () => {
    expect(names(variantEntries(directories, listed, "people", true))).toEqual(["ana (hidden)", "Bruno", "Érica (hidden) *", "Zeca"]);
    expect(names(variantEntries(directories, listed, "favorites", true))).toEqual(["Érica (hidden) *"]);
  });
});

describe("the tab of an address", () => {
  it.each([
    ["/c/u/chat/12/messages", "conversations"],
    ["/c/u/chat", "conversations"],
    ["/c/u/chat/directories/people", "directories"],
    ["/c/u/chat/scheduled", "scheduled"],
    ["/c/u/chat/12/scheduled", "conversations"],
    ["/c/u/chat/scheduled/x", "conversations"],
  ])("%s is on %s", (path, tab) => {
    expect(chatTabOf(path)).toBe(tab);
  });
});
