import { describe, expect, it } from "vitest";
import type { Block } from "../notes/editorKit";
import { link, paragraph } from "../notes/editorKitTesting";
import { blockPreviewItems, placeLinkPreviews, previewedUrls } from "./linkPreviews";

const A = "https://a.test/";
const B = "https://b.test/";
const preview = (url: string): Block => ({ type: "link_preview", url, children: [{ text: "" }] });
const text = (value: string) => paragraph({ text: value });
const place = (blocks: Block[], remembered = new Set<string>()) => placeLinkPreviews(blocks, remembered, blockPreviewItems);

describe("link previews", () => {
  it.each<[string, Block[], Block[] | null]>([
    ["a new link gets one right after its block", [paragraph(link(A)), text("x")], [paragraph(link(A)), preview(A), text("x")]],
    ["two links of a block, in their order", [paragraph(link(A), link(B))], [paragraph(link(A), link(B)), preview(A), preview(B)]],
    ["the same address twice gets one", [paragraph(link(A)), paragraph(link(A))], [paragraph(link(A)), preview(A), paragraph(link(A))]],
    ["a placed preview changes nothing", [paragraph(link(A)), preview(A)], null],
    ["a preview follows its moved link", [preview(A), text("x"), paragraph(link(A))], [text("x"), paragraph(link(A)), preview(A)]],
    ["a doubled preview goes", [paragraph(link(A)), preview(A), preview(A)], [paragraph(link(A)), preview(A)]],
    ["a preview without its link stays", [text("x"), preview(A)], null],
    [
      "mention, mail and phone links get none",
      [paragraph(link("user:7", "@Ana"), link("mailto:a@b.test"), link("tel:+5511"))],
      null,
    ],
    ["a link marked noPreview gets none", [paragraph(link(A, A, { noPreview: true }))], null],
  ])("%s", (_case, blocks, expected) => {
    expect(place(blocks)).toEqual(expected);
  });

  it("adds none for an address previewed before, so a removed preview stays removed", () => {
    const remembered = previewedUrls([paragraph(link(A)), preview(A)]);
    expect(place([paragraph(link(A))], remembered)).toBeNull();
    const fresh = new Set<string>();
    place([paragraph(link(B))], fresh);
    expect(place([paragraph(link(B))], fresh)).toBeNull();
  });
});
