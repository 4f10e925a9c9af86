// The stored rich-text value (a list of blocks: elements {type, children} and texts {text}
// with mark keys) and the editor's document, converted both ways. Fields the editor does
// not know travel in an `extra` attribute, and elements it does not know in opaque nodes,
// so a document written elsewhere comes back as it went in.

import type { JSONContent } from "@tiptap/core";
import { sanitizeLinkUrl } from "../../kit/sanitizeLinkUrl";

export interface Leaf {
  text: string;
  [field: string]: unknown;
}

export interface Element {
  type: string;
  children: RichNode[];
  [field: string]: unknown;
}

export type RichNode = Leaf | Element;
export type Block = Element;

type Fields = Record<string, unknown>;

/** Leaf keys of the stored value and the editor marks they stand for. */
export const LEAF_MARKS = { bold: "bold", italic: "italic", underline: "underline", strikethrough: "strike", code: "code" } as const;
export type MarkKey = keyof typeof LEAF_MARKS;

export const MEDIA_TYPES = ["img", "video", "audio", "file"] as const;
export type MediaType = (typeof MEDIA_TYPES)[number];

export const LINK_PREVIEW = "link_preview";
export const MENTION_PREFIX = "user:";

const HEADINGS = ["h1", "h2", "h3", "h4", "h5", "h6"];
const MARK_OF_KEY = new Map<string, string>(Object.entries(LEAF_MARKS));
const KEY_OF_MARK = new Map<string, string>(Object.entries(LEAF_MARKS).map(([key, mark]) => [mark, key]));

export const isElement = (node: unknown): node is Element =>
  typeof node === "object" && node !== null && typeof (node as Fields).type === "string" && Array.isArray((node as Fields).children);

export const isLeaf = (node: unknown): node is Leaf => typeof node === "object" && node !== null && typeof (node as Fields).text === "string";

export const isMentionUrl = (url: unknown): boolean => typeof url === "string" && url.startsWith(MENTION_PREFIX);

/** The fields of a node other than the named ones; null when there are none. */
function extraOf(node: Fields, known: readonly string[]): Fields | null {
  const extra = Object.fromEntries(Object.entries(node).filter(([key]) => !known.includes(key)));
  return Object.keys(extra).length > 0 ? extra : null;
}

const extraFields = (attrs: JSONContent["attrs"]): Fields => (attrs?.extra as Fields | null | undefined) ?? {};
const EMPTY_CHILDREN: Leaf[] = [{ text: "" }];

// ---- stored value → editor document

function textNode(leaf: Leaf, linkMark: JSONContent["marks"]): JSONContent[] {
  if (leaf.text === "") return [];
  const marks: NonNullable<JSONContent["marks"]> = [...(linkMark ?? [])];
  const fields: Fields = {};
  for (const [key, value] of Object.entries(leaf)) {
    if (key === "text") continue;
    const mark = MARK_OF_KEY.get(key);
    if (mark && value === true) marks.push({ type: mark });
    else fields[key] = value;
  }
  if (Object.keys(fields).length > 0) marks.push({ type: "leafFields", attrs: { fields } });
  return [{ type: "text", text: leaf.text, ...(marks.length > 0 ? { marks } : {}) }];
}

function linkNodes(link: Element): JSONContent[] {
  if (isMentionUrl(link.url)) return [{ type: "mention", attrs: { node: link } }];
  const href = typeof link.url === "string" ? sanitizeLinkUrl(link.url) : undefined;
  const mark = href ? [{ type: "link", attrs: { href, noPreview: link.noPreview === true, extra: extraOf(link, ["type", "children", "url", "noPreview"]) } }] : undefined;
  return link.children.flatMap((child) => (isLeaf(child) ? textNode(child, mark) : inlineNodes([child])));
}

function inlineNodes(children: readonly RichNode[]): JSONContent[] {
  return children.flatMap((child): JSONContent[] => {
    if (isLeaf(child) && !isElement(child)) return textNode(child, undefined);
    if (!isElement(child)) return [];
    if (child.type === "a") return linkNodes(child);
    if (child.type === "inline_equation") {
      return [{ type: "inlineMath", attrs: { latex: String(child.texts ?? ""), extra: extraOf(child, ["type", "children", "texts"]) } }];
    }
    return [{ type: "opaqueInline", attrs: { node: child } }];
  });
}

const withContent = (node: JSONContent, content: JSONContent[]): JSONContent => (content.length > 0 ? { ...node, content } : node);

function paragraph(element: Element): JSONContent {
  return withContent({ type: "paragraph", attrs: { extra: extraOf(element, ["type", "children"]) } }, inlineNodes(element.children));
}

function listItem(item: RichNode): JSONContent {
  if (!isElement(item)) return { type: "listItem", content: [{ type: "paragraph" }] };
  const content = item.children.flatMap((child) => (isElement(child) && child.type === "lic" ? [paragraph(child)] : blockNodes([child as Block])));
  if (content[0]?.type !== "paragraph") content.unshift({ type: "paragraph" });
  return { type: "listItem", attrs: { extra: extraOf(item, ["type", "children"]) }, content };
}

function codeText(element: Element): string {
  return element.children.map((line) => (isElement(line) ? line.children.map((leaf) => (isLeaf(leaf) ? leaf.text : "")).join("") : isLeaf(line) ? line.text : "")).join("\n");
}

function blockNode(block: Block): JSONContent {
  const extra = (known: string[] = []) => extraOf(block, ["type", "children", ...known]);
  if (block.type === "p") return paragraph(block);
  const level = HEADINGS.indexOf(block.type) + 1;
  if (level > 0) return withContent({ type: "heading", attrs: { level, extra: extra() } }, inlineNodes(block.children));
  switch (block.type) {
    case "blockquote":
      return { type: "blockquote", attrs: { extra: extra() }, content: [withContent({ type: "paragraph" }, inlineNodes(block.children))] };
    case "code_block": {
      const text = codeText(block);
      return withContent({ type: "codeBlock", attrs: { language: typeof block.lang === "string" ? block.lang : null, extra: extra(["lang"]) } }, text ? [{ type: "text", text }] : []);
    }
    case "ul":
    case "ol":
      return { type: block.type === "ul" ? "bulletList" : "orderedList", attrs: { extra: extra() }, content: block.children.map(listItem) };
    case "hr":
      return { type: "horizontalRule", attrs: { extra: extra() } };
    case LINK_PREVIEW:
      return { type: "linkPreview", attrs: { url: String(block.url ?? ""), extra: extra(["url"]) } };
    case "equation":
      return { type: "blockMath", attrs: { latex: String(block.texts ?? ""), extra: extra(["texts"]) } };
    default:
      if ((MEDIA_TYPES as readonly string[]).includes(block.type)) {
        return { type: "media", attrs: { kind: block.type, url: String(block.url ?? ""), name: typeof block.name === "string" ? block.name : null, extra: extra(["url", "name"]) } };
      }
      return { type: "opaqueBlock", attrs: { node: block } };
  }
}

function taskItem(block: Block): JSONContent {
  return {
    type: "taskItem",
    attrs: { checked: block.checked === true, extra: extraOf(block, ["type", "children", "checked"]) },
    content: [withContent({ type: "paragraph" }, inlineNodes(block.children))],
  };
}

function blockNodes(blocks: readonly Block[]): JSONContent[] {
  const nodes: JSONContent[] = [];
  for (const block of blocks) {
    if (!isElement(block)) {
      if (isLeaf(block)) nodes.push(withContent({ type: "paragraph" }, inlineNodes([block])));
      continue;
    }
    if (block.type !== "action_item") {
      nodes.push(blockNode(block));
      continue;
    }
    const last = nodes.at(-1);
    if (last?.type === "taskList") last.content?.push(taskItem(block));
    else nodes.push({ type: "taskList", content: [taskItem(block)] });
  }
  return nodes;
}

/** The editor document of a stored value; an empty value is one empty paragraph. */
export function blocksToDoc(blocks: readonly Block[]): JSONContent {
  const content = blockNodes(blocks);
  return { type: "doc", content: content.length > 0 ? content : [{ type: "paragraph" }] };
}

// ---- editor document → stored value

function leafOf(node: JSONContent): Leaf {
  const leaf: Leaf = { text: node.text ?? "" };
  for (const mark of node.marks ?? []) {
    const key = KEY_OF_MARK.get(mark.type);
    if (key) leaf[key] = true;
    else if (mark.type === "leafFields") Object.assign(leaf, mark.attrs?.fields as Fields);
  }
  return leaf;
}

const linkMarkOf = (node: JSONContent) => node.marks?.find((mark) => mark.type === "link");

function linkElement(attrs: Fields, children: Leaf[]): Element {
  return { type: "a", url: attrs.href, ...(attrs.noPreview === true ? { noPreview: true } : {}), ...((attrs.extra as Fields | null) ?? {}), children };
}

function inlineOut(content: readonly JSONContent[] | undefined): RichNode[] {
  const out: RichNode[] = [];
  let openLink: { attrs: Fields; element: Element } | null = null;
  for (const node of content ?? []) {
    const link = node.type === "text" ? linkMarkOf(node) : undefined;
    if (link && openLink && JSON.stringify(openLink.attrs) === JSON.stringify(link.attrs)) {
      openLink.element.children.push(leafOf(node));
      continue;
    }
    openLink = null;
    if (node.type === "text" && link) {
      const attrs = link.attrs ?? {};
      openLink = { attrs, element: linkElement(attrs, [leafOf(node)]) };
      out.push(openLink.element);
    } else if (node.type === "text") out.push(leafOf(node));
    else if (node.type === "mention" || node.type === "opaqueInline") out.push(node.attrs?.node as Element);
    else if (node.type === "inlineMath") out.push({ type: "inline_equation", texts: node.attrs?.latex ?? "", ...extraFields(node.attrs), children: [{ text: "" }] });
    else if (node.type === "hardBreak") out.push({ text: "\n" });
  }
  return out.length > 0 ? out : [...EMPTY_CHILDREN];
}

function paragraphOut(node: JSONContent, type = "p"): Element {
  return { type, ...extraFields(node.attrs), children: inlineOut(node.content) };
}

function listItemOut(node: JSONContent): Element {
  const [first, ...rest] = node.content ?? [];
  const children: RichNode[] = [first ? paragraphOut(first, "lic") : { type: "lic", children: [{ text: "" }] }, ...nodesToBlocks(rest)];
  return { type: "li", ...extraFields(node.attrs), children };
}

function blockOut(node: JSONContent): Block[] {
  const extra = extraFields(node.attrs);
  switch (node.type) {
    case "paragraph":
      return [paragraphOut(node)];
    case "heading":
      return [{ type: `h${node.attrs?.level ?? 1}`, ...extra, children: inlineOut(node.content) }];
    case "blockquote":
      return (node.content ?? []).map((inner, index) => ({ type: "blockquote", ...(index === 0 ? extra : {}), children: inlineOut(inner.content) }));
    case "codeBlock": {
      const lines = (node.content ?? []).map((text) => text.text ?? "").join("").split("\n");
      const lang = node.attrs?.language ? { lang: node.attrs.language as string } : {};
      return [{ type: "code_block", ...lang, ...extra, children: lines.map((line) => ({ type: "code_line", children: [{ text: line }] })) }];
    }
    case "bulletList":
    case "orderedList":
      return [{ type: node.type === "bulletList" ? "ul" : "ol", ...extra, children: (node.content ?? []).map(listItemOut) }];
    case "taskList":
      return (node.content ?? []).flatMap((item) => {
        const [first, ...rest] = item.content ?? [];
        const check: Block = { type: "action_item", checked: item.attrs?.checked === true, ...extraFields(item.attrs), children: inlineOut(first?.content) };
        return [check, ...nodesToBlocks(rest)];
      });
    case "horizontalRule":
      return [{ type: "hr", ...extra, children: [{ text: "" }] }];
    case "linkPreview":
      return [{ type: LINK_PREVIEW, url: node.attrs?.url, ...extra, children: [{ text: "" }] }];
    case "blockMath":
      return [{ type: "equation", texts: node.attrs?.latex ?? "", ...extra, children: [{ text: "" }] }];
    case "media": {
      const name = node.attrs?.name ? { name: node.attrs.name as string } : {};
      return [{ type: node.attrs?.kind as string, url: node.attrs?.url, ...name, ...extra, children: [{ text: "" }] }];
    }
    case "opaqueBlock":
      return [node.attrs?.node as Block];
    default:
      // uploads in flight and anything else of the editor's own are not stored
      return [];
  }
}

function nodesToBlocks(nodes: readonly JSONContent[]): Block[] {
  return nodes.flatMap(blockOut);
}

/** The stored value of an editor document. */
export function docToBlocks(doc: JSONContent): Block[] {
  return nodesToBlocks(doc.content ?? []);
}
