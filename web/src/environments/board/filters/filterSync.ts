// Restores a saved filter once per scope (while mounted) and saves the current one, debounced. A pending
// save goes out at once when the scope changes or the view unmounts; a failed save is not
// retried: the next change saves again.

import { useCallback, useEffect, useRef } from "react";
import { useAsRef } from "../../../kit/hooks/useAsRef";
import { filterHash, isEmptyFilter, type BoardFilter } from "./boardFilter";

export const FILTER_SAVE_DEBOUNCE_MS = 600;

interface FilterSync {
  /** Names what is saved (environment and view); a new scope restores again. */
  scope: string | null;
  /** The saved copy has been read. */
  ready: boolean;
  saved: BoardFilter | null;
  current: BoardFilter;
  apply: (filter: BoardFilter) => void;
  save: (filter: BoardFilter) => Promise<unknown>;
  canSave?: boolean;
}

type PendingSave = { current: { timer: number; send: () => void } | null };

/** Replaces the pending save by one of this filter, sent after the debounce. */
function scheduleSave(pending: PendingSave, save: (filter: BoardFilter) => Promise<unknown>, filter: BoardFilter): void {
  if (pending.current) window.clearTimeout(pending.current.timer);
  const entry = { send: () => void save(filter).catch(() => undefined), timer: 0 };
  entry.timer = window.setTimeout(() => {
    pending.current = null;
    entry.send();
  }, FILTER_SAVE_DEBOUNCE_MS);
  pending.current = entry;
}

export function useFilterSync({ scope, ready, saved, current, apply, save, canSave = true }: FilterSync): void {
  const restoredScopes = useRef(new Set<string>());
  const remembered = useRef<string | null>(null);
  const pending: PendingSave = useRef(null);
  const latest = useAsRef({ saved, current, apply, save, canSave });

  const flush = useCallback(() => {
    const waiting = pending.current;
    if (!waiting) return;
    pending.current = null;
    window.clearTimeout(waiting.timer);
    waiting.send();
  }, []);

  useEffect(() => flush, [scope, flush]);

  useEffect(() => {
    if (!scope || !ready || restoredScopes.current.has(scope)) return;
    restoredScopes.current.add(scope);
    remembered.current = null;
    const { saved: stored, current: shown, apply: restore, save, canSave: allowed } = latest.current;
    if (stored && !isEmptyFilter(stored) && isEmptyFilter(shown)) {
      remembered.current = filterHash(stored);
      restore(stored);
    } else if (allowed) {
      scheduleSave(pending, save, shown);
    }
  }, [scope, ready, latest, pending]);

  const hash = filterHash(current);
  const lastHash = useRef(hash);
  useEffect(() => {
    const changed = lastHash.current !== hash;
    lastHash.current = hash;
    if (!changed || !scope || !restoredScopes.current.has(scope)) return;
    if (remembered.current !== null) {
      if (hash === remembered.current) remembered.current = null;
      return;
    }
    const { current: shown, save, canSave: allowed } = latest.current;
    if (allowed) scheduleSave(pending, save, shown);
  }, [hash, scope, latest, pending]);
}
