// Recovery from lazily loaded modules that fail to load (a newer build replaced them, or
// the network is gone): one reload of the page per 10 s per tab, and none while offline.

import { readSession, writeSession } from "../kit/storage";
import { reloadPage } from "./reloadPage";

export const LAST_CHUNK_RELOAD_KEY = "oxel:last-chunk-reload";
export const CHUNK_RELOAD_PAUSE_MS = 10_000;

// What the browsers' module loaders say when a module or one of its dependencies cannot
// be fetched or is not a module (an address the shell answers with the page's HTML), and
// what the bundle's preload helper says of a style sheet that did not load.
const MODULE_LOAD_FAILURE =
  /Failed to fetch dynamically imported module|Importing a module script failed|error loading dynamically imported module|ChunkLoadError|Unable to preload CSS/i;

export function isModuleLoadError(error: unknown): boolean {
  if (!(error instanceof Error)) return false;
  return MODULE_LOAD_FAILURE.test(error.message) || MODULE_LOAD_FAILURE.test(error.name);
}

export function reloadAfterChunkError(): void {
  if (navigator.onLine === false) return;
  const last = Number(readSession(LAST_CHUNK_RELOAD_KEY) ?? 0);
  const now = Date.now();
  if (Number.isFinite(last) && now - last < CHUNK_RELOAD_PAUSE_MS) return;
  writeSession(LAST_CHUNK_RELOAD_KEY, String(now));
  reloadPage();
}

/** Answers the loader's report of a failed lazy module (or preload) with the guarded reload. Returns the stop. */
export function installChunkReload(): () => void {
  const onPreloadError = () => reloadAfterChunkError();
  window.addEventListener("vite:preloadError", onPreloadError);
  return () => window.removeEventListener("vite:preloadError", onPreloadError);
}
