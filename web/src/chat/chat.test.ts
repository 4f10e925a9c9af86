import { describe, expect, it } from "vitest";
import { chatsOfLists, matchesVariant, type Chat, type ChatVariant } from "./chat";

const direct: Chat = { id: 1, kind: "direct" };
const favouriteDirect: Chat = { id: 2, kind: "direct", is_favorite: true };
const environment: Chat = { id: 3, kind: "environment" };
const channel: Chat = { id: 4, kind: "channel" };
const enterprise: Chat = { id: 5, kind: "enterprise" };
const sharedChannel: Chat = { id: 6, kind: "channel", is_shared: true, enterprises: [{ id: 9 }] };
const sharedWithNobody: Chat = { id: 7, kind: "channel", is_shared: true, enterprises: [] };

describe("matchesVariant", () => {
  const variants: ChatVariant[] = ["favorites", "people", "environments", "channels", "connections"];
  it.each<[Chat, ChatVariant[]]>([
    [direct, ["people"]],
    [favouriteDirect, ["favorites", "people"]],
    [environment, ["environments"]],
    [channel, ["channels"]],
    [enterprise, ["channels"]],
    [sharedChannel, ["connections"]],
    [sharedWithNobody, ["channels"]],
  ])("places chat %j in %j", (chat, expected) => {
    expect(variants.filter((variant) => matchesVariant(chat, variant))).toEqual(expected);
  });
});

describe("chatsOfLists", () => {
  it("reads each chat of the five lists once, with the payload's kind spelling mended", () => {
    const chats = chatsOfLists({
      favorites: [{ id: 2, name: "Bruno", is_favorite: true }],
      directs: [{ id: "2", kind: "direct" }, { name: "no id" }],
      connections: [{ id: 8, kind: "connection" }],
      chats_style: { sort: {} },
    });
    expect(chats).toEqual([
      { id: 2, name: "Bruno", is_favorite: true, kind: "direct" },
      { id: 8, kind: "connect" },
    ]);
  });
});
