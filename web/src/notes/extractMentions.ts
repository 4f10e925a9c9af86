// The mentions of a rich-text document: link elements whose url is "user:" followed by a
// user id or by "all", "here" or "channel".

export type MentionTarget = number | "all" | "here" | "channel";

export interface Mention {
  type: "mention";
  value: string;
  user_id: MentionTarget;
  id: string;
}

const MENTION_URL = /^user:(\d+|all|here|channel)$/;

type Node = { url?: unknown; text?: unknown; children?: unknown; id?: unknown };

function firstText(node: Node): string {
  if (typeof node.text === "string") return node.text;
  for (const child of Array.isArray(node.children) ? (node.children as Node[]) : []) {
    const text = firstText(child);
    if (text) return text;
  }
  return "";
}

function collect(nodes: unknown, found: Mention[]): void {
  if (!Array.isArray(nodes)) return;
  for (const node of nodes as Node[]) {
    if (typeof node !== "object" || node === null) continue;
    const match = typeof node.url === "string" ? MENTION_URL.exec(node.url) : null;
    if (match?.[1]) {
      const target = match[1];
      const userId: MentionTarget = /^\d+$/.test(target) ? Number(target) : (target as MentionTarget);
      found.push({ type: "mention", value: firstText(node), user_id: userId, id: typeof node.id === "string" ? node.id : String(userId) });
    }
    collect(node.children, found);
  }
}

/** Reads a document given as JSON text; a text that is not a JSON list has no mentions. */
export function extractMentions(documentJson: string): Mention[] {
  let parsed: unknown;
  try {
    parsed = JSON.parse(documentJson);
  } catch {
    return [];
  }
  const found: Mention[] = [];
  if (Array.isArray(parsed)) collect(parsed, found);
  return found;
}
