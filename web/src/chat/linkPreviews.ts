// Link previews of rich-text documents: after each change, every http or https link (not
// marked `noPreview`) in a block that is not itself a preview gets one preview block right
// after that block, unless its address already has one; a preview follows the block of its
// link when that moves. Addresses previewed once (or present when the document loaded) get
// no new preview, so one the user removed stays removed.

import type { Editor } from "@tiptap/core";
import { Fragment, type Node as PmNode } from "@tiptap/pm/model";
import { useCallback, useEffect, useRef } from "react";
import { useAsRef } from "../kit/hooks/useAsRef";
import { LINK_PREVIEW, type Block, isElement } from "../notes/editorKit";

const WEB_LINK = /^https?:\/\//i;
const OWN_CHANGE = "linkPreviews";

export interface PreviewItems<T> {
  previewUrl(item: T): string | undefined;
  linkUrls(item: T): string[];
  makePreview(url: string): T;
}

/** The items with their previews placed; null when nothing changes. */
export function placeLinkPreviews<T>(items: readonly T[], remembered: Set<string>, read: PreviewItems<T>): T[] | null {
  const linksOf = new Map<T, string[]>();
  const linked = new Set<string>();
  const previews = new Map<string, T>();
  for (const item of items) {
    const url = read.previewUrl(item);
    if (url !== undefined) {
      if (!previews.has(url)) previews.set(url, item);
      continue;
    }
    const urls = [...new Set(read.linkUrls(item).filter((link) => WEB_LINK.test(link)))];
    linksOf.set(item, urls);
    urls.forEach((link) => linked.add(link));
  }
  const placed = new Set<string>();
  const result: T[] = [];
  for (const item of items) {
    const previewUrl = read.previewUrl(item);
    if (previewUrl !== undefined) {
      // an orphan keeps its place; one whose link is elsewhere moves there; doubles go
      if (!linked.has(previewUrl) && previews.get(previewUrl) === item) result.push(item);
      continue;
    }
    result.push(item);
    for (const url of linksOf.get(item) ?? []) {
      if (placed.has(url)) continue;
      const existing = previews.get(url);
      if (existing !== undefined) result.push(existing);
      else if (!remembered.has(url)) result.push(read.makePreview(url));
      else continue;
      placed.add(url);
      remembered.add(url);
    }
  }
  const same = result.length === items.length && result.every((item, index) => item === items[index]);
  return same ? null : result;
}

function blockLinkUrls(node: unknown, into: string[] = []): string[] {
  if (!isElement(node)) return into;
  if (node.type === "a" && typeof node.url === "string" && node.noPreview !== true) into.push(node.url);
  node.children.forEach((child) => blockLinkUrls(child, into));
  return into;
}

export const blockPreviewItems: PreviewItems<Block> = {
  previewUrl: (block) => (block.type === LINK_PREVIEW && typeof block.url === "string" ? block.url : undefined),
  linkUrls: (block) => blockLinkUrls(block),
  makePreview: (url) => ({ type: LINK_PREVIEW, url, children: [{ text: "" }] }),
};

function nodePreviewItems(editor: Editor): PreviewItems<PmNode> {
  const { schema } = editor;
  return {
    previewUrl: (node) => (node.type.name === "linkPreview" ? String(node.attrs.url) : undefined),
    linkUrls: (node) => {
      const urls: string[] = [];
      node.descendants((child) => {
        const link = child.marks.find((mark) => mark.type.name === "link");
        if (link && link.attrs.noPreview !== true) urls.push(String(link.attrs.href));
      });
      return urls;
    },
    makePreview: (url) => schema.nodes.linkPreview.create({ url }),
  };
}

/** Places the editor's previews with one replacement of the changed top-level range. */
function applyToEditor(editor: Editor, remembered: Set<string>): void {
  const { doc } = editor.state;
  const nodes: PmNode[] = [];
  doc.forEach((node) => nodes.push(node));
  const placed = placeLinkPreviews(nodes, remembered, nodePreviewItems(editor));
  if (!placed) return;
  let start = 0;
  while (start < nodes.length && nodes[start] === placed[start]) start += 1;
  let end = 0;
  while (end < nodes.length - start && end < placed.length - start && nodes[nodes.length - 1 - end] === placed[placed.length - 1 - end]) end += 1;
  const offset = (count: number) => nodes.slice(0, count).reduce((size, node) => size + node.nodeSize, 0);
  const tr = editor.state.tr.replaceWith(offset(start), offset(nodes.length - end), Fragment.from(placed.slice(start, placed.length - end)));
  editor.view.dispatch(tr.setMeta(OWN_CHANGE, true));
}

export const previewedUrls = (blocks: readonly Block[]): Set<string> =>
  new Set(blocks.flatMap((block) => blockPreviewItems.previewUrl(block) ?? []));

/**
 * Keeps the editor's link previews placed after each change, remembering the addresses
 * previewed in `value` whenever `version` changes.
 */
export function useLinkPreviewAutoInsert(editor: Editor | null, value: readonly Block[], version: number) {
  const remembered = useRef(new Set<string>());
  const loaded = useAsRef(value);

  useEffect(() => {
    remembered.current = previewedUrls(loaded.current);
  }, [version, loaded]);

  useEffect(() => {
    if (!editor) return;
    const onUpdate = ({ transaction }: { transaction: { docChanged: boolean; getMeta(key: string): unknown } }) => {
      if (transaction.docChanged && !transaction.getMeta(OWN_CHANGE)) applyToEditor(editor, remembered.current);
    };
    editor.on("update", onUpdate);
    return () => void editor.off("update", onUpdate);
  }, [editor]);

  const detectAndInsertPreviews = useCallback((blocks: Block[]): Block[] => placeLinkPreviews(blocks, remembered.current, blockPreviewItems) ?? blocks, []);
  return { detectAndInsertPreviews };
}
