import { afterEach, describe, expect, it } from "vitest";
import type { Editor } from "@tiptap/core";
import { blockPreviewItems, placeLinkPreviews } from "../../chat/linkPreviews";
import { kitEditor, link, paragraph } from "../editorKitTesting";
import { docToBlocks, type Block } from "./blocks";
import { removeLinkPreview } from "./linkPreviewRemoval";

const A = "https://a.test/";
const B = "https://b.test/";
const preview = (url: string): Block => ({ type: "link_preview", url, children: [{ text: "" }] });
const place = (blocks: Block[]) => placeLinkPreviews(blocks, new Set(), blockPreviewItems);

describe("removing a preview in the editor", () => {
  let editor: Editor | null = null;
  afterEach(() => editor?.destroy());

  it("drops the preview and marks its links noPreview", () => {
    editor = kitEditor([paragraph(link(A)), preview(A), paragraph(link(B)), preview(B)]);
    removeLinkPreview(editor, A);
    expect(docToBlocks(editor.getJSON())).toEqual([paragraph(link(A, A, { noPreview: true })), paragraph(link(B)), preview(B)]);
    expect(place(docToBlocks(editor.getJSON()))).toBeNull();
  });
});
