// The page's file of the shell's key-value store: the download folder and the
// installation id live here.

import { loadStore, type ShellStore } from "./shell/store";

export const APP_STORE_FILE = "oxel-app.json";

/** Opens the page's store, saved automatically after changes (the shell keeps one per file). */
export function openAppStore(): Promise<ShellStore> {
  return loadStore(APP_STORE_FILE, { autoSave: true });
}
