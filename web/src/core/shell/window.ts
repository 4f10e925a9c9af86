// The page's own window (the shell's window commands, for the calling window).

import { invoke } from "./bridge";

export async function showWindow(): Promise<void> {
  await invoke("plugin:window|show");
}

export async function unminimizeWindow(): Promise<void> {
  await invoke("plugin:window|unminimize");
}

export async function focusWindow(): Promise<void> {
  await invoke("plugin:window|set_focus");
}

export type AttentionKind = "critical" | "informational";

/** Sets the window's urgency hint; null clears it. */
export async function requestUserAttention(kind: AttentionKind | null): Promise<void> {
  const value = kind === null ? null : kind === "critical" ? 1 : 2;
  await invoke("plugin:window|request_user_attention", { value });
}

/** Lets the window follow the pointer while the primary button stays pressed. */
export async function startDragging(): Promise<void> {
  await invoke("plugin:window|start_dragging");
}
