// Applies a theme from outside the theme provider (the server's theme, another device's
// change). The provider registers its setter while it is mounted; before that the theme
// is only stored and the provider picks it up when it mounts.

import { writeLocal } from "../../kit/storage";
import { THEME_KEY, type Theme } from "./themes";

type ThemeSetter = (theme: Theme) => void;

let registered: ThemeSetter | null = null;

export function setThemeSetter(next: ThemeSetter | null): void {
  registered = next;
}

/** Applies the theme at once and keeps it in `theme`. */
export function applyTheme(theme: Theme): void {
  if (registered) registered(theme);
  else writeLocal(THEME_KEY, theme);
}
