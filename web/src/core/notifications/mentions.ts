// Whether a chat message mentions a user: the mention links of a rich-text message, else
// "@" words of its plain text.

import { parseRichText, walkRichText } from "../../kit/richTextNodes";

export type MentionBroadcast = "all" | "here" | "channel";

export interface ParsedMention {
  type: "mention";
  /** The link's visible text. */
  value: string;
  user_id: number | MentionBroadcast;
  /** The node's id, empty when it has none. */
  id: string;
}

export interface MentionMessage {
  content?: { text?: unknown } | null;
}

const BROADCASTS: readonly string[] = ["all", "here", "channel"];
const USER_LINK = "user:";
const PLAIN_BROADCAST = /(?:^|\s)@(?:todo|todos|all|here|channel)\b/i;

const isBroadcast = (target: unknown): target is MentionBroadcast => typeof target === "string" && BROADCASTS.includes(target);

/** Every character that means something in a pattern, taken literally. */
function literal(text: string): string {
  return text.replace(/[\\^$.*+?()[\]{}|/-]/g, "\\$&");
}

/** "@" and the word at the text's start or after white space, ending at a word boundary. */
function mentionsWord(text: string, word: string): boolean {
  return new RegExp(`(?:^|\\s)@${literal(word)}\\b`, "i").test(text);
}

/** The mention links of a rich-text document given as JSON text. */
export function parseMentions(text: string): ParsedMention[] {
  const found: ParsedMention[] = [];
  walkRichText(parseRichText(text), (node) => {
    if (node.type !== "a" || typeof node.url !== "string" || !node.url.startsWith(USER_LINK)) return;
    const target = node.url.slice(USER_LINK.length);
    let userId: ParsedMention["user_id"];
    if (isBroadcast(target)) userId = target;
    else {
      userId = Number.parseInt(target, 10);
      if (Number.isNaN(userId)) return;
    }
    const first: unknown = Array.isArray(node.children) ? node.children[0] : undefined;
    const value = typeof first === "object" && first !== null && typeof (first as { text?: unknown }).text === "string" ? (first as { text: string }).text : "";
    found.push({ type: "mention", value, user_id: userId, id: typeof node.id === "string" ? node.id : "" });
  });
  return found;
}

export function mentionsUser(
  message: MentionMessage | null | undefined,
  userId: number | string,
  userName?: string | null,
  includeBroadcast = true,
): boolean {
  const text = message?.content?.text;
  if (typeof text !== "string" || text === "") return false;

  const mentions = parseMentions(text);
  if (mentions.length > 0) {
    return mentions.some((mention) => (isBroadcast(mention.user_id) ? includeBroadcast : mention.user_id === Number(userId)));
  }
  if (includeBroadcast && PLAIN_BROADCAST.test(text)) return true;
  if (mentionsWord(text, String(userId))) return true;
  return Boolean(userName) && mentionsWord(text, userName as string);
}
