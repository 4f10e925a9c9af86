import { walkRichText } from "../../kit/richTextNodes";

/** Every text of a stored node or list, joined. */
export function plainTextOf(nodes: unknown): string {
  const texts: string[] = [];
  walkRichText(Array.isArray(nodes) ? nodes : [nodes], (node) => {
    if (typeof node.text === "string") texts.push(node.text);
  });
  return texts.join("");
}
