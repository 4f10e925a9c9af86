// The theme provider of the application frame: the theme is a class on the document
// element ("light" or "dark"; "system" follows the operating system), light by default,
// stored under `theme` and followed across tabs. Transitions are held while the class
// changes; the document's colour-scheme property is left alone.

import { ThemeProvider as ClassThemeProvider, useTheme } from "next-themes";
import { useEffect, type ReactNode } from "react";
import { setThemeSetter } from "./themeSetter";
import { THEME_KEY } from "./themes";

const THEME_CLASSES = { light: "light", dark: "dark" };

// The provider also renders the inline script that a server-rendered page runs before
// hydration; a page rendered in the browser never runs it, so it is marked as inert data.
const INERT_SCRIPT = { type: "text/plain" };

function RegisterThemeSetter() {
  const { setTheme } = useTheme();
  useEffect(() => {
    setThemeSetter(setTheme);
    return () => setThemeSetter(null);
  }, [setTheme]);
  return null;
}

export function ThemeProvider({ children }: { children: ReactNode }) {
  return (
    <ClassThemeProvider
      attribute="class"
      storageKey={THEME_KEY}
      defaultTheme="light"
      enableSystem
      disableTransitionOnChange
      enableColorScheme={false}
      themes={Object.keys(THEME_CLASSES)}
      value={THEME_CLASSES}
      scriptProps={INERT_SCRIPT}
    >
      <RegisterThemeSetter />
      {children}
    </ClassThemeProvider>
  );
}

export { useTheme };
