// The mentions of a rich-text document: link elements whose url is "user:" followed by a
// user id or by "all", "here" or "channel".

import { parseRichText, walkRichText, type RichTextNode } from "../kit/richTextNodes";

export type MentionTarget = number | "all" | "here" | "channel";

export interface Mention {
  type: "mention";
  value: string;
  user_id: MentionTarget;
  id: string;
}

const MENTION_URL = /^user:(\d+|all|here|channel)$/;

function firstText(node: RichTextNode): string {
  if (typeof node.text === "string") return node.text;
  for (const child of Array.isArray(node.children) ? (node.children as RichTextNode[]) : []) {
    const text = typeof child === "object" && child !== null ? firstText(child) : "";
    if (text) return text;
  }
  return "";
}

/** Reads a document given as JSON text; a text that is not a JSON list has no mentions. */
export function extractMentions(documentJson: string): Mention[] {
  const found: Mention[] = [];
  walkRichText(parseRichText(documentJson), (node) => {
    const match = typeof node.url === "string" ? MENTION_URL.exec(node.url) : null;
    if (!match?.[1]) return;
    const target = match[1];
    const userId: MentionTarget = /^\d+$/.test(target) ? Number(target) : (target as MentionTarget);
    found.push({ type: "mention", value: firstText(node), user_id: userId, id: typeof node.id === "string" ? node.id : String(userId) });
  });
  return found;
}
