// The mention box's text model: the candidates for "@" and letters, the text a box's
// content stands for (formatting as marks, mentions in one of two formats) and the
// content a text stands for, built as DOM nodes.

import type { MentionableUser } from "./chatApi";

export type MentionFormat = "plain" | "bracket";

export const ALL_MENTION = "all";

export type MentionCandidate = { kind: "all" } | { kind: "user"; user: MentionableUser };

export interface Mention {
  type: "mention";
  value: string;
  user_id: number | typeof ALL_MENTION;
  id: string;
}

export const MAX_CANDIDATES = 8;

export function folded(text: string): string {
  return text.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

/**
 * Up to 8 candidates for the letters typed after "@": "all" first when it holds them, then
 * the users whose name starts with them, those whose name holds them elsewhere, and those
 * found by an alias only.
 */
export function mentionCandidates(users: readonly MentionableUser[], query: string, { offerAll = true } = {}): MentionCandidate[] {
  const needle = folded(query);
  const starting: MentionCandidate[] = [];
  const containing: MentionCandidate[] = [];
  const byAlias: MentionCandidate[] = [];
  for (const user of users) {
    const name = folded(user.name ?? "");
    if (name.startsWith(needle)) starting.push({ kind: "user", user });
    else if (name.includes(needle)) containing.push({ kind: "user", user });
    else if ((user.aliases ?? []).some((alias) => folded(alias).includes(needle))) byAlias.push({ kind: "user", user });
  }
  const all: MentionCandidate[] = offerAll && ALL_MENTION.includes(needle) ? [{ kind: "all" }] : [];
  return [...all, ...starting, ...containing, ...byAlias].slice(0, MAX_CANDIDATES);
}

/** The text of a mention in the given format. */
export function mentionMarkup(name: string, userId: number | string, format: MentionFormat): string {
  return format === "bracket" ? `@[${name}](User:${userId})` : `@${name}`;
}

// ---- content → text

const CHIP = "data-mention";

export function isMentionChip(node: Node): boolean {
  return node instanceof HTMLElement && node.hasAttribute(CHIP);
}

const BLOCKS = new Set(["DIV", "P", "UL", "OL", "LI", "PRE", "BLOCKQUOTE", "H1", "H2", "H3"]);
const isBlock = (node: Node) => node instanceof HTMLElement && BLOCKS.has(node.tagName);

const WRAPPING_MARKS: Readonly<Record<string, readonly [string, string]>> = {
  B: ["*", "*"],
  STRONG: ["*", "*"],
  I: ["_", "_"],
  EM: ["_", "_"],
  S: ["~", "~"],
  STRIKE: ["~", "~"],
  DEL: ["~", "~"],
  CODE: ["`", "`"],
  U: ["<u>", "</u>"],
};

/** A chip's mention as the box reports it. */
export function chipMention(chip: HTMLElement): Mention {
  const userId = chip.dataset.userId ?? "";
  return {
    type: "mention",
    value: chip.dataset.name ?? "",
    user_id: userId === ALL_MENTION ? ALL_MENTION : Number(userId),
    id: chip.dataset.mentionId ?? "",
  };
}

function prefixLines(text: string, prefix: string): string {
  return text
    .split("\n")
    .map((line) => prefix + line)
    .join("\n");
}

function inlineText(node: Node, format: MentionFormat): string {
  if (node.nodeType === Node.TEXT_NODE) return (node.textContent ?? "").replace(/\u00a0/g, " ");
  if (!(node instanceof HTMLElement)) return "";
  if (isMentionChip(node)) {
    const mention = chipMention(node);
    return mentionMarkup(mention.value, mention.user_id, format);
  }
  if (node.tagName === "BR") return "\n";
  if (node.tagName === "PRE") return "```\n" + (node.textContent ?? "").replace(/\n$/, "") + "\n```";
  const inner = childrenText(node, format);
  if (node.tagName === "BLOCKQUOTE") return prefixLines(inner, "> ");
  if (node.tagName === "UL" || node.tagName === "OL") return listText(node, format);
  if (node.tagName === "A") {
    const href = node.getAttribute("href") ?? "";
    return href === "" ? inner : `[${inner}](${href})`;
  }
  const marks = WRAPPING_MARKS[node.tagName];
  if (marks && inner.trim() !== "") return marks[0] + inner + marks[1];
  return inner;
}

function listText(list: HTMLElement, format: MentionFormat): string {
  const items = [...list.children].filter((child) => child.tagName === "LI");
  return items
    .map((item, index) => (list.tagName === "OL" ? `${index + 1}. ` : "- ") + childrenText(item as HTMLElement, format))
    .join("\n");
}

/** The children's text: each block on lines of its own; a closing <br> adds no line, it only holds one open. */
function childrenText(parent: Node, format: MentionFormat): string {
  let out = "";
  let lineEnded = true;
  // Empty text nodes the browser leaves behind count for nothing.
  const children = [...parent.childNodes].filter((child) => child.nodeType !== Node.TEXT_NODE || child.textContent !== "");
  children.forEach((child, index) => {
    const last = index === children.length - 1;
    if (child instanceof HTMLElement && child.tagName === "BR" && last) return;
    if (isBlock(child)) {
      if (!lineEnded) out += "\n";
      out += inlineText(child, format);
      out += "\n";
      lineEnded = true;
      return;
    }
    const text = inlineText(child, format);
    out += text;
    if (text !== "") lineEnded = text.endsWith("\n");
  });
  return out.endsWith("\n") && children.length > 0 && isBlock(children[children.length - 1] as Node) ? out.slice(0, -1) : out;
}

/** The text a box's content stands for. */
export function contentText(root: Node, format: MentionFormat): string {
  return childrenText(root, format);
}

/** The mentions of a box's content, in order. */
export function contentMentions(root: ParentNode): Mention[] {
  return [...root.querySelectorAll<HTMLElement>(`[${CHIP}]`)].map(chipMention);
}

// ---- text → content

let chipCount = 0;

/** A new chip for a mention: atomic (not editable), carrying its user and name. */
export function mentionChip(document: Document, name: string, userId: number | typeof ALL_MENTION): HTMLElement {
  const chip = document.createElement("span");
  chip.setAttribute(CHIP, "");
  chip.setAttribute("contenteditable", "false");
  chip.dataset.mentionId = `mention-${Date.now().toString(36)}-${(chipCount += 1)}`;
  chip.dataset.userId = String(userId);
  chip.dataset.name = name;
  chip.className = "relative rounded bg-primary/10 px-0.5 font-medium text-primary";
  chip.textContent = `@${name}`;
  return chip;
}

const BRACKET_MENTION = /@\[([^\]\n]+)\]\(User:([^)\s]+)\)/y;
const RAW_MARKS = /(\*[^*\n]+\*|_[^_\n]+_|~[^~\n]+~|`[^`\n]+`)/;
const RAW_MARK = new RegExp(`^${RAW_MARKS.source}$`);
const RAW_MARK_CLASSES: Readonly<Record<string, string>> = { "*": "font-semibold", _: "italic", "~": "line-through", "`": "font-mono" };

interface ParseOptions {
  /** Names that "@" followed by them makes a mention of, with their user ids. */
  users: readonly MentionableUser[];
  highlightRawMarkdown?: boolean;
}

function textNodes(document: Document, text: string, highlight: boolean): Node[] {
  if (!highlight) return [document.createTextNode(text)];
  return text
    .split(RAW_MARKS)
    .filter((part) => part !== "")
    .map((part) => {
      const className = RAW_MARK.test(part) ? RAW_MARK_CLASSES[part[0] ?? ""] : undefined;
      if (!className) return document.createTextNode(part);
      const span = document.createElement("span");
      span.dataset.rawMark = "";
      span.className = className;
      span.textContent = part;
      return span;
    });
}

function mentionUserId(text: string): number | typeof ALL_MENTION | null {
  if (text === ALL_MENTION) return ALL_MENTION;
  const id = Number(text);
  return Number.isSafeInteger(id) && id > 0 ? id : null;
}

/** The plain mention at `index` ("@" and a known name or "all", not followed by a letter), longest name first. */
function plainMentionAt(text: string, index: number, names: readonly { name: string; id: number | typeof ALL_MENTION }[]) {
  for (const candidate of names) {
    const end = index + 1 + candidate.name.length;
    if (text.slice(index + 1, end) !== candidate.name) continue;
    if (/[\p{L}\p{N}_]/u.test(text[end] ?? "")) continue;
    return { ...candidate, end };
  }
  return null;
}

/** The content nodes a text stands for: lines split by <br>, mentions as chips. */
export function textContentNodes(document: Document, text: string, { users, highlightRawMarkdown = false }: ParseOptions): Node[] {
  const names = [
    { name: ALL_MENTION, id: ALL_MENTION as typeof ALL_MENTION },
    ...users.filter((user) => user.name).map((user) => ({ name: user.name as string, id: user.id })),
  ].sort((a, b) => b.name.length - a.name.length);
  const nodes: Node[] = [];
  let pending = "";
  const flush = () => {
    if (pending !== "") nodes.push(...textNodes(document, pending, highlightRawMarkdown));
    pending = "";
  };
  for (let index = 0; index < text.length; ) {
    const char = text[index] as string;
    if (char === "\n") {
      flush();
      nodes.push(document.createElement("br"));
      index += 1;
      continue;
    }
    if (char === "@") {
      BRACKET_MENTION.lastIndex = index;
      const bracket = BRACKET_MENTION.exec(text);
      const id = bracket ? mentionUserId(bracket[2] as string) : null;
      if (bracket && id !== null) {
        flush();
        nodes.push(mentionChip(document, bracket[1] as string, id));
        index += bracket[0].length;
        continue;
      }
      const plain = plainMentionAt(text, index, names);
      if (plain) {
        flush();
        nodes.push(mentionChip(document, plain.name, plain.id));
        index = plain.end;
        continue;
      }
    }
    pending += char;
    index += 1;
  }
  flush();
  // A closing line break shows only with a placeholder break after it.
  if (text.endsWith("\n")) nodes.push(document.createElement("br"));
  return nodes;
}
