// The page's colour themes. "system" follows the operating system's dark-mode
// preference; anything unknown is drawn light.

export const THEMES = ["light", "dark", "system"] as const;
export type Theme = (typeof THEMES)[number];

/** Local-storage key of the theme (the theme provider's own key). */
export const THEME_KEY = "theme";

export function isTheme(value: unknown): value is Theme {
  return typeof value === "string" && (THEMES as readonly string[]).includes(value);
}

/** A theme from any text: trimmed, and "light" unless it names a theme. */
export function normaliseTheme(value: unknown): Theme {
  const text = typeof value === "string" ? value.trim() : value;
  return isTheme(text) ? text : "light";
}
