// Flags of countries, drawn by the system's emoji font.

/** A country's flag as the emoji of its two regional indicator letters. */
export function flagOf(country: string): string {
  const upper = country.toUpperCase();
  if (!/^[A-Z]{2}$/.test(upper)) return "";
  return String.fromCodePoint(...[...upper].map((letter) => 0x1f1e6 + letter.charCodeAt(0) - 65));
}
