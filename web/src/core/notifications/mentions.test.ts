import { describe, expect, it } from "vitest";
import { mentionsUser, parseMentions } from "./mentions";

const USER = 7;
const link = (target: string, text = "@x", id?: string) => ({ type: "a", url: `user:${target}`, id, children: [{ text }] });
const rich = (...nodes: unknown[]) => JSON.stringify([{ type: "p", children: nodes }]);

describe("parseMentions", () => {
  it("reads the mention links depth-first, each node before its children", () => {
    const document = JSON.stringify([
      { type: "a", url: "user:3", id: "m1", children: [{ text: "@Bia" }, { type: "a", url: "user:all", children: [{ text: "@all" }] }] },
      { type: "p", children: [link("12abc"), link("here", "@here", "m3"), link("Bob"), { type: "link", url: "user:4" }, { type: "a", url: "http://x" }] },
    ]);
    expect(parseMentions(document)).toEqual([
      { type: "mention", value: "@Bia", user_id: 3, id: "m1" },
      { type: "mention", value: "@all", user_id: "all", id: "" },
      { type: "mention", value: "@x", user_id: 12, id: "" },
      { type: "mention", value: "@here", user_id: "here", id: "m3" },
    ]);
  });

  it.each(["not json", '{"type":"a","url":"user:1"}', "null", "[1, null, \"a\"]", ""])("finds none in %j", (text) => {
    expect(parseMentions(text)).toEqual([]);
  });
});

describe("mentionsUser", () => {
  it.each<[string, string | undefined, string | null, boolean, boolean]>([
    ["a rich link to all, broadcasts counted", rich(link("all")), null, true, true],
    ["a rich link to all, broadcasts not counted", rich(link("all")), null, false, false],
    ["a rich link to channel, broadcasts counted", rich(link("channel")), null, true, true],
    ["a rich link to the user", rich(link("7")), null, false, true],
    ["rich links to other users only, whatever the text says", rich(link("8", "@Ana"), { text: " @7 @all @Ana" }), "Ana", true, false],
    ["no text", undefined, "Ana", true, false],
    ["@Todos at the start", "@Todos bom dia", null, true, true],
    ["@Todos at the start, broadcasts not counted", "@Todos bom dia", null, false, false],
    ["@here after white space", "olá\n@HERE", null, true, true],
    ["@all directly after a letter", "email@all.com", null, true, false],
    ["the user's id directly after a letter", "x@7", null, true, false],
    ["the user's id", "oi @7!", null, false, true],
    ["a longer id", "oi @77", null, false, false],
    ["the name in another case", "oi @ana, tudo bem?", "Ana", false, true],
    ["the name directly after a letter", "oi x@Ana", "Ana", false, false],
    ["a name with a dot", "fala @ana.silva agora", "Ana.Silva", false, true],
    ["the same text with another character for the dot", "fala @anaXsilva agora", "Ana.Silva", false, false],
    ["a name with a bracket, found before a letter", "oi @Ana (TI)x", "Ana (TI)", false, true],
    ["a name with a bracket, not found before white space", "oi @Ana (TI) bom dia", "Ana (TI)", false, false],
    ["a name with a plus", "oi @C++ dev", "C++", false, false],
    ["a name with a plus, before a letter", "oi @C++dev", "C++", false, true],
    ["malformed JSON read as plain text", '[{"type":"a" @7', null, false, true],
  ])("%s", (_case, text, name, includeBroadcast, expected) => {
    expect(mentionsUser({ content: { text } }, USER, name, includeBroadcast)).toBe(expected);
  });

  it("counts broadcasts unless told otherwise, and takes no message", () => {
    expect(mentionsUser({ content: { text: "@channel" } }, USER)).toBe(true);
    expect(mentionsUser(null, USER, "Ana")).toBe(false);
  });
});
