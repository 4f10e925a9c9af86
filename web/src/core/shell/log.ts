// Records of the page in the program's log file (target "webview").

import { invoke } from "./bridge";

const LEVELS = { trace: 1, debug: 2, info: 3, warn: 4, error: 5 } as const;

export type LogLevel = keyof typeof LEVELS;

/** Writes one record; trace and debug records are dropped by the shell. */
export async function writeLog(level: LogLevel, message: string, location?: string): Promise<void> {
  const record = { level: LEVELS[level], message };
  await invoke("plugin:log|log", location === undefined ? record : { ...record, location });
}
