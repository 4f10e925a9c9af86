// Changes the kit's users make to a document: marks by their stored key, media blocks and
// the placeholders of uploads in flight.

import type { Editor } from "@tiptap/core";
import type { Node as PmNode } from "@tiptap/pm/model";
import { blocksToDoc, LEAF_MARKS, type Block, type MarkKey } from "./blocks";

export const MARK_BOLD: MarkKey = "bold";

/** Toggles the mark of a stored leaf key ("bold", "italic", ...) on the selection. */
export function toggleMark(editor: Editor, key: MarkKey): boolean {
  return editor.chain().focus().toggleMark(LEAF_MARKS[key]).run();
}

const endOf = (editor: Editor) => editor.state.doc.content.size;

/** Inserts media blocks at the position (the end of the document without one). */
export function insertMediaBlocks(editor: Editor, blocks: Block[], at: number = endOf(editor)): boolean {
  const content = blocksToDoc(blocks).content ?? [];
  return editor.chain().insertContentAt(Math.min(at, endOf(editor)), content).run();
}

function findUpload(editor: Editor, uploadId: string): { node: PmNode; pos: number } | null {
  let found: { node: PmNode; pos: number } | null = null;
  editor.state.doc.descendants((node, pos) => {
    if (found) return false;
    if (node.type.name === "mediaUpload" && node.attrs.uploadId === uploadId) found = { node, pos };
    return !found;
  });
  return found;
}

export function insertUploadPlaceholder(editor: Editor, uploadId: string, name: string): void {
  editor.chain().insertContentAt(endOf(editor), { type: "mediaUpload", attrs: { uploadId, name } }).run();
}

/** Puts the uploaded block where its placeholder is, or drops the placeholder when there is no block. */
export function settleUploadPlaceholder(editor: Editor, uploadId: string, block: Block | null): void {
  if (editor.isDestroyed) return;
  const found = findUpload(editor, uploadId);
  if (!found) return;
  const range = { from: found.pos, to: found.pos + found.node.nodeSize };
  if (block) editor.chain().insertContentAt(range, blocksToDoc([block]).content ?? []).run();
  else editor.chain().deleteRange(range).run();
}
