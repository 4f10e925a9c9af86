import { describe, expect, it } from "vitest";
import type { Chat } from "./chat";
import { environmentChatOf, filterShareTargets, shareMessageText, shareTargets } from "./shareTargets";

const person = (id: number, name: string, email = `${name.toLowerCase()}@example.com`) => ({ id, name, email });
const SALES_CHAT: Chat = { id: 14, name: "Vendas", kind: "environment", environment: { id: 9, name: "Vendas" } };

const members = [
  { role_environment: "owner", user: person(1, "Ana") },
  { role_environment: "view", user: person(21, "Caio") },
  { role_environment: "edit", user: null },
];
const enterpriseMembers = [{ user: person(2, "Bruno") }, { user: person(21, "Caio") }, { user: person(5, "Álvaro") }];

const names = (sources: Parameters<typeof shareTargets>[0]) => shareTargets(sources).map((target) => target.name);

describe("the share targets", () => {
  it.each([
    ["a public environment: its chat, then every person but oneself by name", false, SALES_CHAT, ["Vendas", "Álvaro", "Bruno", "Caio"]],
    ["a private one offers its members only", true, SALES_CHAT, ["Vendas", "Caio"]],
    ["without an environment chat, the people alone", false, null, ["Álvaro", "Bruno", "Caio"]],
  ])("%s", (_case, isPrivate, environmentChat, expected) => {
    expect(names({ environmentChat, members, enterpriseMembers, isPrivate, selfId: 1 })).toEqual(expected);
  });

  it("finds the environment's chat in the chat list by its environment id", () => {
    const list = { environments: [{ id: 30, name: "Outro", kind: "environment", environment: { id: 10 } }, SALES_CHAT], channel: [{ id: 9, name: "Canal 9", kind: "channel" }] };
    expect(environmentChatOf(list, "9")?.id).toBe(14);
    expect(environmentChatOf(list, 11)).toBeNull();
    expect(environmentChatOf(list, null)).toBeNull();
  });

  it("searches names and addresses, accents and case ignored", () => {
    const targets = shareTargets({ environmentChat: SALES_CHAT, members, enterpriseMembers, isPrivate: false, selfId: 1 });
    expect(filterShareTargets(targets, "alv").map((target) => target.name)).toEqual(["Álvaro"]);
    expect(filterShareTargets(targets, "BRUNO@").map((target) => target.name)).toEqual(["Bruno"]);
    expect(filterShareTargets(targets, "  ")).toHaveLength(4);
  });
});

describe("the shared message", () => {
  it.each([
    ["", "https://app/t/1"],
    ["   ", "https://app/t/1"],
    [" Olhem isto ", "Olhem isto\nhttps://app/t/1"],
  ])("with the note %j is %j", (note, expected) => {
    expect(shareMessageText(note, "https://app/t/1")).toBe(expected);
  });
});
