// The board's search: the server gets one word of the box, and the page then keeps the
// cards whose title holds every word. Both sides compare in lower case with each run of a
// repeated character read as one.

/** The words of the search box. */
export function searchTokens(text: string): string[] {
  return text.split(/\s+/).filter((word) => word !== "");
}

/** Runs of three or more equal characters become one, then a trailing run of two or more. */
const collapseForServer = (word: string) => word.replace(/(.)\1{2,}/gu, "$1").replace(/(.)\1+$/u, "$1");

/** The one word the server gets: the longest (the first of equal length), collapsed. */
export function serverSearchTerm(text: string): string {
  const words = searchTokens(text);
  if (words.length === 0) return "";
  const longest = words.reduce((best, word) => (word.length > best.length ? word : best));
  return collapseForServer(longest);
}

const folded = (text: string) => text.toLowerCase().replace(/(.)\1+/gu, "$1");

/** Whether the title holds every word. */
export function matchesSearchTokens(title: unknown, tokens: readonly string[]): boolean {
  const text = folded(typeof title === "string" ? title : "");
  return tokens.every((token) => text.includes(folded(token)));
}
