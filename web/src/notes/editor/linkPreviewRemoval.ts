import type { Editor } from "@tiptap/core";

/** Removes the previews of the address and marks its links so that none comes back. */
export function removeLinkPreview(editor: Editor, url: string): void {
  const { state } = editor;
  const linkType = state.schema.marks.link;
  const tr = state.tr;
  state.doc.descendants((node, pos) => {
    if (node.type.name === "linkPreview" && node.attrs.url === url) {
      tr.delete(tr.mapping.map(pos), tr.mapping.map(pos + node.nodeSize));
      return false;
    }
    const link = linkType && node.isText ? node.marks.find((mark) => mark.type === linkType && mark.attrs.href === url) : undefined;
    if (link && linkType) {
      const from = tr.mapping.map(pos);
      tr.addMark(from, from + node.nodeSize, linkType.create({ ...link.attrs, noPreview: true }));
    }
    return true;
  });
  editor.view.dispatch(tr);
}
