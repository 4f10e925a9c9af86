// Pauses of an environment's default filter, per tab: "env-filter-main-paused:<environment
// id>:<view key>" in session storage, mirrored in a bounded map. The board filters set and
// read them; a new sign-in starts without any.

import type { QueryClient } from "@tanstack/react-query";
import { useCallback, useSyncExternalStore } from "react";
import { queryKey, queryKeys } from "../../../core/query/queryKeys";
import { readSession, removeSession, writeSession } from "../../../kit/storage";

const PAUSE_KEY_PREFIX = "env-filter-main-paused:";
const MAX_ENTRIES = 200;

const pauses = new Map<string, boolean>();
const listeners = new Set<() => void>();

const pauseKey = (environmentId: number | string, viewKey: string) => `${PAUSE_KEY_PREFIX}${environmentId}:${viewKey}`;

function remember(key: string, paused: boolean): void {
  pauses.delete(key);
  if (pauses.size >= MAX_ENTRIES) pauses.delete(pauses.keys().next().value as string);
  pauses.set(key, paused);
}

export function isFilterPaused(environmentId: number | string, viewKey: string): boolean {
  const key = pauseKey(environmentId, viewKey);
  const known = pauses.get(key);
  if (known !== undefined) return known;
  const paused = readSession(key) === "1";
  remember(key, paused);
  return paused;
}

function notify(): void {
  for (const listener of listeners) listener();
}

export function subscribeFilterPauses(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Pauses or applies the default filter in this tab; the board queries fetch again. */
export function setFilterPaused(queryClient: QueryClient, environmentId: number | string, viewKey: string, paused: boolean): void {
  const key = pauseKey(environmentId, viewKey);
  if (paused) writeSession(key, "1");
  else removeSession(key);
  remember(key, paused);
  notify();
  for (const prefix of [queryKeys.environmentBoard(), queryKey("cards-per-day"), queryKeys.pipelineCardsByColumn()]) {
    void queryClient.invalidateQueries({ queryKey: prefix });
  }
}

export function toggleFilterPause(queryClient: QueryClient, environmentId: number | string, viewKey: string): void {
  setFilterPaused(queryClient, environmentId, viewKey, !isFilterPaused(environmentId, viewKey));
}

/** Whether the default filter is paused here; follows every change. */
export function useFilterPause(environmentId: number | string | null | undefined, viewKey: string): boolean {
  const read = useCallback(() => (environmentId === null || environmentId === undefined ? false : isFilterPaused(environmentId, viewKey)), [environmentId, viewKey]);
  return useSyncExternalStore(subscribeFilterPauses, read, read);
}

function storedPauseKeys(store: Storage): string[] {
  const keys: string[] = [];
  for (let index = 0; index < store.length; index += 1) {
    const key = store.key(index);
    if (key?.startsWith(PAUSE_KEY_PREFIX)) keys.push(key);
  }
  return keys;
}

/** Removes every pause of this tab. */
export function clearFilterPauses(): void {
  pauses.clear();
  try {
    const store = window.sessionStorage;
    for (const key of storedPauseKeys(store)) store.removeItem(key);
  } catch {
    // session storage refused: there is nothing stored to clear
  }
  notify();
}
