// The page's own window.

import { invoke } from "./bridge";

export async function showWindow(): Promise<void> {
  await invoke("plugin:window|show", { label: "main" });
}

export async function focusWindow(): Promise<void> {
  await invoke("plugin:window|set_focus", { label: "main" });
}
