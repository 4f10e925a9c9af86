// Keeps the desktop window's title bar in step with the page: the style sheet's
// --titlebar-color, and the dark appearance while the dark theme shows. In a browser
// there is no title bar to colour, so the hook does nothing.

import { useEffect } from "react";
import { isDesktopShell } from "./shell/bridge";
import { setTitlebarColor } from "./shell/programCommands";

export type RgbaBytes = [red: number, green: number, blue: number, alpha: number];

const RGB_FUNCTION = /^rgba?\((.*)\)$/i;

/** The channels of a computed "rgb(…)"/"rgba(…)" colour, alpha scaled to 0–255; null for other forms. */
export function parseRgbColor(text: string): RgbaBytes | null {
  const inside = RGB_FUNCTION.exec(text.trim())?.[1];
  if (inside === undefined) return null;
  const [red, green, blue, alpha = 1] = inside
    .split(/[\s,/]+/)
    .filter(Boolean)
    .map(Number);
  if ([red, green, blue].some((channel) => channel === undefined || Number.isNaN(channel))) return null;
  return [Math.round(red), Math.round(green), Math.round(blue), Math.round(alpha * 255)];
}

/** The page's title-bar colour as the style sheet resolves it now. */
export function readTitlebarColor(): RgbaBytes | null {
  const probe = document.createElement("div");
  probe.setAttribute("style", "display:none;color:var(--titlebar-color)");
  document.body.appendChild(probe);
  try {
    return parseRgbColor(getComputedStyle(probe).color);
  } finally {
    probe.remove();
  }
}

function showsDarkTheme(root: Element): boolean {
  return root.classList.contains("dark") && !root.classList.contains("force-light");
}

function sendTitlebarColor(): void {
  const color = readTitlebarColor();
  if (!color) return;
  const [r, g, b] = color;
  setTitlebarColor({ r, g, b, dark: showsDarkTheme(document.documentElement) }).catch(() => undefined);
}

/** Mounted once by the theme route rule: sends the colour at mount and after every change of the root's class. */
export function useSyncTitlebarColor(): void {
  useEffect(() => {
    if (!isDesktopShell()) return;
    let frame: number | null = null;
    const schedule = () => {
      if (frame !== null) cancelAnimationFrame(frame);
      frame = requestAnimationFrame(() => {
        frame = null;
        sendTitlebarColor();
      });
    };
    const observer = new MutationObserver(schedule);
    observer.observe(document.documentElement, { attributes: true, attributeFilter: ["class"] });
    schedule();
    return () => {
      observer.disconnect();
      if (frame !== null) cancelAnimationFrame(frame);
    };
  }, []);
}
