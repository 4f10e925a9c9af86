// The shell's self-updater: check for an update, download it (with progress), install it.

import { invoke, listen } from "./bridge";

export interface UpdateOffer {
  /** The offered version. */
  version: string;
  /** The running version. */
  currentVersion: string;
  notes: string | null;
  pubDate: string | null;
}

export type UpdateProgress =
  | { event: "Started"; data: { contentLength: number | null } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished" };

export type RequestHeaders = Record<string, string>;

/** The offered update (kept by the shell until the next check), or null when there is none. */
export function checkForUpdate(headers?: RequestHeaders): Promise<UpdateOffer | null> {
  return invoke<UpdateOffer | null>("plugin:updater|check", headers ? { headers } : {});
}

let nextChannel = 1;

// Runs a download command with a progress channel of its own while the call lasts.
async function withProgress(
  command: string,
  onProgress: ((progress: UpdateProgress) => void) | undefined,
  headers: RequestHeaders | undefined,
): Promise<void> {
  const args = headers ? { headers } : {};
  if (!onProgress) {
    await invoke(command, args);
    return;
  }
  const channel = `updater-progress-${nextChannel++}`;
  const stop = listen<UpdateProgress>(channel, onProgress);
  try {
    await invoke(command, { ...args, onEvent: channel });
  } finally {
    stop();
  }
}

/** Downloads the update that the last check found and checks its signature. */
export function downloadUpdate(onProgress?: (progress: UpdateProgress) => void, headers?: RequestHeaders): Promise<void> {
  return withProgress("plugin:updater|download", onProgress, headers);
}

/** Puts the downloaded update in the program's place; the client then restarts. */
export async function installUpdate(): Promise<void> {
  await invoke("plugin:updater|install");
}

/** Download, then install, in one call. */
export function downloadAndInstallUpdate(
  onProgress?: (progress: UpdateProgress) => void,
  headers?: RequestHeaders,
): Promise<void> {
  return withProgress("plugin:updater|download_and_install", onProgress, headers);
}
