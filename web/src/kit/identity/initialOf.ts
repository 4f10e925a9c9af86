/** The first character (a whole code point) of the trimmed letter, else of the trimmed name, upper-cased; "?" when both are empty. */
export function initialOf(letter?: string | null, name?: string | null): string {
  const source = letter?.trim() || name?.trim() || "";
  const first = source.codePointAt(0);
  return first === undefined ? "?" : String.fromCodePoint(first).toUpperCase();
}
