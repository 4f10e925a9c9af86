import type { Editor } from "@tiptap/core";
import type { Node as PmNode } from "@tiptap/pm/model";
import { docToBlocks, type Block } from "./blocks";

// Document nodes never change, so a top-level node converted once is reused until it is replaced.
const converted = new WeakMap<PmNode, Block[]>();

function blocksOfNode(node: PmNode): Block[] {
  let blocks = converted.get(node);
  if (!blocks) {
    blocks = docToBlocks({ type: "doc", content: [node.toJSON()] });
    converted.set(node, blocks);
  }
  return blocks;
}

/** The stored value of the editor's document. */
export function editorValue(editor: Editor): Block[] {
  const blocks: Block[] = [];
  editor.state.doc.forEach((node) => blocks.push(...blocksOfNode(node)));
  return blocks;
}
