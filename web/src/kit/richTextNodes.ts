// Rich-text documents as JSON: a list of nodes, each with an optional `type`, `url`, `text`,
// `id` and `children`. One walk for every reader: depth-first, each node before its children.

export interface RichTextNode {
  type?: unknown;
  url?: unknown;
  text?: unknown;
  id?: unknown;
  children?: unknown;
}

/** The document's nodes; a text that does not parse, or is not a JSON list, has none. */
export function parseRichText(documentJson: string): unknown[] {
  try {
    const parsed: unknown = JSON.parse(documentJson);
    return Array.isArray(parsed) ? parsed : [];
  } catch {
    return [];
  }
}

/** Visits every object node of the list and of its nodes' children. */
export function walkRichText(nodes: unknown, visit: (node: RichTextNode) => void): void {
  if (!Array.isArray(nodes)) return;
  for (const node of nodes) {
    if (typeof node !== "object" || node === null) continue;
    visit(node as RichTextNode);
    walkRichText((node as RichTextNode).children, visit);
  }
}
