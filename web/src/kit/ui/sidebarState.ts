// Whether the sidebar is open: kept in local storage and in a cookie of the same name, and
// toggled by Ctrl+B or Cmd+B unless the user is typing.

import { readLocal, writeLocal } from "../storage";

export const SIDEBAR_STATE_KEY = "sidebar_state";
const COOKIE_MAX_AGE_S = 604_800;

function readCookie(name: string): string | undefined {
  if (typeof document === "undefined") return undefined;
  for (const part of document.cookie.split(";")) {
    const [key, ...value] = part.trim().split("=");
    if (key === name) return value.join("=");
  }
  return undefined;
}

function parseState(value: string | null | undefined): boolean | undefined {
  if (value === "true") return true;
  if (value === "false") return false;
  return undefined;
}

export function readSidebarState(fallback: boolean): boolean {
  return parseState(readLocal(SIDEBAR_STATE_KEY)) ?? parseState(readCookie(SIDEBAR_STATE_KEY)) ?? fallback;
}

export function writeSidebarState(open: boolean): void {
  writeLocal(SIDEBAR_STATE_KEY, String(open));
  document.cookie = `${SIDEBAR_STATE_KEY}=${open}; path=/; max-age=${COOKIE_MAX_AGE_S}`;
}

let taskDescriptionEditorOpen = false;

/** The task description editor tells while it is open; Ctrl+B is bold there, not the sidebar. */
export function setTaskDescriptionEditorOpen(open: boolean): void {
  taskDescriptionEditorOpen = open;
}

const TYPING_TARGETS = "input, textarea, select, [role='textbox'], [contenteditable=''], [contenteditable='true'], .ProseMirror, .tiptap";

function isTyping(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  if (target instanceof HTMLElement && target.isContentEditable) return true;
  return target.closest(TYPING_TARGETS) !== null;
}

/** True for the sidebar shortcut outside text fields and editors. */
export function isSidebarShortcut(event: KeyboardEvent): boolean {
  if (event.key.toLowerCase() !== "b" || !(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return false;
  return !taskDescriptionEditorOpen && !isTyping(event.target);
}
