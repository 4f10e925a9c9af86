// Native file dialogs; they do not block the page.

import { invoke } from "./bridge";

export interface FileFilter {
  name: string;
  /** Without the dot ("pdf"); "*" matches every file. */
  extensions: string[];
}

export interface OpenDialogOptions {
  title?: string;
  multiple?: boolean;
  /** Chooses folders instead of files. */
  directory?: boolean;
  defaultPath?: string;
  filters?: FileFilter[];
}

/** The chosen paths, or null when the user cancelled. */
export async function showOpenDialog(options: OpenDialogOptions = {}): Promise<string[] | null> {
  const chosen = await invoke<string | string[] | null>("plugin:dialog|open", { ...options });
  if (chosen === null) return null;
  return Array.isArray(chosen) ? chosen : [chosen];
}
