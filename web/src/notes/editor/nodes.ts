// The editor's own schema pieces: media, link previews, mentions, uploads in flight, the
// opaque nodes that carry elements the editor does not know, the mark carrying unknown
// text fields and the `extra` attribute that keeps unknown element fields.

import { Extension, Mark, Node, mergeAttributes } from "@tiptap/core";
import { ReactNodeViewRenderer } from "@tiptap/react";
import { plainTextOf } from "./plainText";
import { LinkPreviewView } from "./LinkPreviewView";
import { sanitizeLinkUrl } from "../../kit/sanitizeLinkUrl";

const KEPT_EXTRA_ON = ["paragraph", "heading", "blockquote", "codeBlock", "bulletList", "orderedList", "listItem", "taskItem", "horizontalRule", "blockMath", "inlineMath"];

/** A JSON attribute that the editor keeps but never writes into the page. */
const jsonAttribute = (defaultValue: unknown = null) => ({ default: defaultValue, rendered: false, keepOnSplit: false });

export const KeptFields = Extension.create({
  name: "keptFields",
  addGlobalAttributes() {
    return [{ types: KEPT_EXTRA_ON, attributes: { extra: jsonAttribute() } }];
  },
});

export const LeafFields = Mark.create({
  name: "leafFields",
  addAttributes: () => ({ fields: jsonAttribute({}) }),
  renderHTML: () => ["span", { "data-leaf-fields": "" }, 0],
});

const atomBlock = { group: "block", atom: true, selectable: true, draggable: true } as const;

export const OpaqueBlock = Node.create({
  name: "opaqueBlock",
  ...atomBlock,
  addAttributes: () => ({ node: jsonAttribute() }),
  renderHTML: ({ node }) => ["div", { "data-opaque": String(node.attrs.node?.type ?? ""), class: "text-muted-foreground" }, plainTextOf(node.attrs.node) || "\u00a0"],
});

export const OpaqueInline = Node.create({
  name: "opaqueInline",
  group: "inline",
  inline: true,
  atom: true,
  addAttributes: () => ({ node: jsonAttribute() }),
  renderHTML: ({ node }) => ["span", { "data-opaque": String(node.attrs.node?.type ?? "") }, plainTextOf(node.attrs.node) || "\u00a0"],
});

export const Mention = Node.create({
  name: "mention",
  group: "inline",
  inline: true,
  atom: true,
  addAttributes: () => ({ node: jsonAttribute() }),
  renderHTML: ({ node }) => ["span", { "data-mention": String(node.attrs.node?.url ?? ""), class: "text-primary font-medium" }, plainTextOf(node.attrs.node)],
});

function mediaDom(kind: string, url: string, name: string | null): [string, Record<string, string>, ...unknown[]] {
  switch (kind) {
    case "img":
      return ["img", { src: url, alt: name ?? "", class: "max-w-full rounded" }];
    case "video":
    case "audio":
      return [kind, { src: url, controls: "", class: "max-w-full" }];
    default: {
      const href = sanitizeLinkUrl(url);
      return ["a", { ...(href ? { href } : {}), target: "_blank", rel: "noopener noreferrer", download: name ?? "" }, name ?? url];
    }
  }
}

export const Media = Node.create({
  name: "media",
  ...atomBlock,
  addAttributes: () => ({ kind: { default: "file" }, url: { default: "" }, name: { default: null }, extra: jsonAttribute() }),
  renderHTML: ({ node }) => ["figure", mergeAttributes({ "data-media": node.attrs.kind }), mediaDom(node.attrs.kind, node.attrs.url, node.attrs.name)],
});

/** A file being uploaded; never stored. */
export const MediaUpload = Node.create({
  name: "mediaUpload",
  ...atomBlock,
  draggable: false,
  addAttributes: () => ({ uploadId: { default: "" }, name: { default: "" } }),
  renderHTML: ({ node }) => ["div", { "data-media-upload": node.attrs.uploadId, class: "animate-pulse rounded border p-3 text-sm text-muted-foreground" }, `Enviando ${node.attrs.name}…`],
});

export const LinkPreview = Node.create({
  name: "linkPreview",
  ...atomBlock,
  addAttributes: () => ({ url: { default: "" }, extra: jsonAttribute() }),
  renderHTML: ({ node }) => ["div", { "data-link-preview": node.attrs.url }, node.attrs.url],
  addNodeView: () => ReactNodeViewRenderer(LinkPreviewView),
});
