import { describe, expect, it } from "vitest";
import { contentBlocks, mentionedUserIds } from "./noteContent";

const EMPTY = [{ type: "p", children: [{ text: "" }] }];

describe("a note's content in the create dialog", () => {
  it.each([
    ["a list of blocks", '[{"type":"h1","children":[{"text":"Título"}]}]', [{ type: "h1", children: [{ text: "Título" }] }]],
    ["a plain text", "só texto", [{ type: "p", children: [{ text: "só texto" }] }]],
    ["JSON that is not a list", '{"a":1}', [{ type: "p", children: [{ text: '{"a":1}' }] }]],
    ["a list without blocks", "[1, 2]", EMPTY],
    ["blanks", "  ", EMPTY],
    ["nothing", undefined, EMPTY],
  ])("starts the editor from %s", (_case, content, blocks) => {
    expect(contentBlocks(content)).toEqual(blocks);
  });

  it("sends the users mentioned by number, each once", () => {
    const mention = (url: string) => ({ type: "a", url, children: [{ text: "@x" }] });
    const content = JSON.stringify([{ type: "p", children: [mention("user:4"), mention("user:here"), mention("user:4"), mention("https://a.example")] }]);
    expect(mentionedUserIds(content)).toEqual([4]);
  });
});
