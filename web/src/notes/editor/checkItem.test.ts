import { Editor } from "@tiptap/core";
import { fireEvent, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { blocksToDoc, docToBlocks, type Block } from "./blocks";
import { editorKit } from "./extensions";

const ITEM: Block = { type: "action_item", checked: false, children: [{ text: "comprar pão" }] };
let editor: Editor | null = null;
afterEach(() => editor?.destroy());

describe("check item", () => {
  it.each([
    [true, true],
    [false, false],
  ])("editable %s: clicking its checkbox stores checked %s", (editable, stored) => {
    editor = new Editor({ element: document.body.appendChild(document.createElement("div")), extensions: editorKit, content: blocksToDoc([ITEM]), editable });
    const checkbox = screen.getByRole("checkbox", { name: "Task item checkbox for comprar pão" }) as HTMLInputElement;
    fireEvent.click(checkbox);
    expect(checkbox.checked).toBe(stored);
    expect(docToBlocks(editor.getJSON())).toEqual([{ ...ITEM, checked: stored }]);
  });
});
