// The rich content a task carries from a note: the blocks its editor starts from and the
// users it mentions.

import { extractMentions } from "../../notes/extractMentions";
import { isElement, type Block } from "../../notes/editorKit";

const paragraph = (text: string): Block => ({ type: "p", children: [{ text }] });

/** The content's blocks: a JSON list of blocks as it is, any other text as one paragraph, nothing as an empty one. */
export function contentBlocks(content: string | null | undefined): Block[] {
  const text = content ?? "";
  if (text.trim() === "") return [paragraph("")];
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return [paragraph(text)];
  }
  if (!Array.isArray(parsed)) return [paragraph(text)];
  const blocks = parsed.filter(isElement);
  return blocks.length > 0 ? blocks : [paragraph("")];
}

/** The ids of the users the content mentions by number, each once. */
export const mentionedUserIds = (content: string): number[] => [
  ...new Set(extractMentions(content).flatMap((mention) => (typeof mention.user_id === "number" ? [mention.user_id] : []))),
];
