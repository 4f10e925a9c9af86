import { describe, expect, it } from "vitest";
import type { MentionableUser } from "./chatApi";
import { contentText, mentionCandidates, textContentNodes } from "./mentionText";

const USERS: MentionableUser[] = [
  { id: 1, name: "Ana Souza" },
  { id: 2, name: "Bruno Lima", aliases: ["bru"] },
  { id: 3, name: "Luana Dias" },
  { id: 4, name: "Carla", aliases: ["analista"] },
  { id: 5, name: "Anabel" },
];
const MANY: MentionableUser[] = Array.from({ length: 12 }, (_, index) => ({ id: 100 + index, name: `Pessoa ${index}` }));

const names = (users: readonly MentionableUser[], query: string, offerAll?: boolean) =>
  mentionCandidates(users, query, { offerAll }).map((candidate) => (candidate.kind === "all" ? "all" : candidate.user.name));

describe("the mention candidates", () => {
  it.each([
    ["nothing typed: all, then everyone in order", USERS, "", ["all", "Ana Souza", "Bruno Lima", "Luana Dias", "Carla", "Anabel"]],
    ["names starting with the letters before names holding them, then aliases", USERS, "ana", ["Ana Souza", "Anabel", "Luana Dias", "Carla"]],
    ["accents and case ignored", [{ id: 9, name: "Álvaro" }], "ALV", ["Álvaro"]],
    ["all while its letters match", USERS, "al", ["all", "Carla"]],
    ["an alias alone", USERS, "bru", ["Bruno Lima"]],
    ["at most 8", MANY, "pes", MANY.slice(0, 8).map((user) => user.name)],
    ["at most 8 with all among them", MANY, "", ["all", ...MANY.slice(0, 7).map((user) => user.name)]],
  ])("%s", (_case, users, query, expected) => {
    expect(names(users, query)).toEqual(expected);
  });

  it("offers no all for a strict list", () => {
    expect(names(USERS, "", false)[0]).toBe("Ana Souza");
  });
});

function textOf(html: string, format: "plain" | "bracket" = "plain") {
  const root = document.createElement("div");
  root.innerHTML = html;
  return contentText(root, format);
}

const CHIP = '<span data-mention="" data-user-id="2" data-name="Bruno Lima" data-mention-id="m1" contenteditable="false">@Bruno Lima</span>';
const ALL_CHIP = '<span data-mention="" data-user-id="all" data-name="all" data-mention-id="m2" contenteditable="false">@all</span>';

describe("the text of the box's content", () => {
  it.each([
    ["bold", "a <b>forte</b> e <strong>mais</strong>", "a *forte* e *mais*"],
    ["italic", "<i>leve</i> <em>x</em>", "_leve_ _x_"],
    ["strike-through", "<s>velho</s> <del>y</del> <strike>z</strike>", "~velho~ ~y~ ~z~"],
    ["code", "use <code>npm ci</code>", "use `npm ci`"],
    ["code block", "<pre>a = 1\nb = 2</pre>", "```\na = 1\nb = 2\n```"],
    ["quote", "<blockquote>dito<br>assim</blockquote>", "> dito\n> assim"],
    ["bullet list", "<ul><li>um</li><li>dois</li></ul>", "- um\n- dois"],
    ["numbered list", "<ol><li>um</li><li>dois</li></ol>", "1. um\n2. dois"],
    ["link", '<a href="https://example.com/x">aqui</a>', "[aqui](https://example.com/x)"],
    ["underline", "<u>sub</u>", "<u>sub</u>"],
    ["lines as blocks", "<div>um</div><div><br></div><div>três</div>", "um\n\ntrês"],
    ["lines as breaks, the closing one only holding the line", "um<br>dois<br><br>", "um\ndois\n"],
    ["a blank after a chip", `oi ${CHIP}\u00a0`, "oi @Bruno Lima "],
    ["an empty mark", "<b> </b>x", " x"],
  ])("%s", (_case, html, expected) => {
    expect(textOf(html)).toBe(expected);
  });

  it.each([
    ["plain", `${CHIP} e ${ALL_CHIP}`, "@Bruno Lima e @all"],
    ["bracket", `${CHIP} e ${ALL_CHIP}`, "@[Bruno Lima](User:2) e @[all](User:all)"],
  ])("writes mentions in the %s format", (format, html, expected) => {
    expect(textOf(html, format as "plain" | "bracket")).toBe(expected);
  });

  it.each([
    ["plain", "Oi @Bruno Lima e @all, veja\nisto\n"],
    ["bracket", "Oi @[Bruno Lima](User:2) e @[all](User:all)\n\nfim"],
  ])("reads a %s text back into the same text, mentions as chips", (format, text) => {
    const root = document.createElement("div");
    root.replaceChildren(...textContentNodes(document, text, { users: USERS }));
    expect(root.querySelectorAll("[data-mention]")).toHaveLength(2);
    expect(contentText(root, format as "plain" | "bracket")).toBe(text);
  });

  it("leaves an unknown name, a name run into a word and a bad bracket id as text", () => {
    const root = document.createElement("div");
    root.replaceChildren(...textContentNodes(document, "@Zé @Bruno Limas @[X](User:abc)", { users: USERS }));
    expect(root.querySelectorAll("[data-mention]")).toHaveLength(0);
  });
});
