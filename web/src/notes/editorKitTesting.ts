import { Editor } from "@tiptap/core";
import { blocksToDoc, type Block } from "./editor/blocks";
import { editorKit } from "./editor/extensions";

/** An editor of the kit holding the value, outside React. */
export function kitEditor(value: Block[] = []): Editor {
  return new Editor({ extensions: editorKit, content: blocksToDoc(value) });
}

export const paragraph = (...children: Block["children"]): Block => ({ type: "p", children });
export const link = (url: string, text = url, fields: Record<string, unknown> = {}): Block => ({ type: "a", url, ...fields, children: [{ text }] });
