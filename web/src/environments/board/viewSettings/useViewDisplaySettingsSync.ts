// Restores and saves a saved view's display settings. Restoring never writes back: the
// first settings the view reports after a restore count as the restored state (the view
// may add its defaults to them), and settings compare as key-sorted JSON.

import { useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useEffect, useRef } from "react";
import { apiClient } from "../../../core/http/clients";
import { apiPath } from "../../../core/http/apiPath";
import { useAsRef } from "../../../kit/hooks/useAsRef";
import { writeViewOptimistically } from "../../views/saved/cachedViewWrite";
import { useFlushedDebounce } from "./useFlushedDebounce";
import { isRecord } from "../../../kit/isRecord";

export type DisplaySettings = Record<string, unknown>;

/** JSON with every object's keys in order, so that equal settings give equal texts. */
export function sortedJson(value: unknown): string {
  return JSON.stringify(value, (_key, entry: unknown) =>
    isRecord(entry)
      ? Object.fromEntries(Object.entries(entry).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)))
      : entry,
  );
}

const isFilledObject = (value: unknown): value is DisplaySettings =>
  isRecord(value) && Object.keys(value).length > 0;

/** Every saved key is already shown with its saved value. */
const alreadyShown = (saved: DisplaySettings, current: DisplaySettings | null | undefined) =>
  Object.entries(saved).every(([key, entry]) => sortedJson(current?.[key]) === sortedJson(entry));

interface DisplaySettingsSync {
  environmentId: number | null | undefined;
  viewId: number | null | undefined;
  /** Undefined while the views load; null when the view has none. */
  savedSettings: DisplaySettings | null | undefined;
  currentSettings: DisplaySettings | null | undefined;
  onRestore: (settings: DisplaySettings) => void;
  enabled?: boolean;
  canSave?: boolean;
  saveDebounceMs?: number;
}

export function useViewDisplaySettingsSync({
  environmentId,
  viewId,
  savedSettings,
  currentSettings,
  onRestore,
  enabled = true,
  canSave = true,
  saveDebounceMs = 600,
}: DisplaySettingsSync): void {
  const queryClient = useQueryClient();
  const key = environmentId && viewId ? `${environmentId}::${viewId}` : null;
  const currentText = sortedJson(currentSettings ?? null);
  const restoredKeys = useRef(new Set<string>());
  const lastSeen = useRef<string | null>(null);
  const echoPending = useRef(false);
  const latest = useAsRef({ savedSettings, currentSettings, onRestore, canSave, saveDebounceMs });

  const scheduleSave = useFlushedDebounce(key);

  useEffect(() => {
    if (!enabled || !key || !environmentId || !viewId) return;
    const { savedSettings: saved, currentSettings: current, onRestore: restore, canSave: allowed, saveDebounceMs: delay } = latest.current;
    if (!restoredKeys.current.has(key)) {
      if (saved === undefined) return;
      restoredKeys.current.add(key);
      lastSeen.current = currentText;
      echoPending.current = isFilledObject(saved) && !alreadyShown(saved, current);
      if (isFilledObject(saved)) restore(saved);
      return;
    }
    if (currentText === lastSeen.current) return;
    lastSeen.current = currentText;
    if (echoPending.current) {
      echoPending.current = false;
      return;
    }
    if (!allowed || !current) return;
    scheduleSave(() => void saveDisplaySettings(queryClient, environmentId, viewId, current).catch(() => undefined), delay);
  }, [enabled, key, environmentId, viewId, currentText, savedSettings, latest, queryClient, scheduleSave]);
}

/** PUT of the view's display settings, shown at once in the cached view list. */
export function saveDisplaySettings(queryClient: QueryClient, environmentId: number, viewId: number, settings: DisplaySettings) {
  return writeViewOptimistically(queryClient, environmentId, viewId, { display_settings: settings }, () =>
    // Sent directly, not queued: display settings are no queued environment setting; the cached view list is put back on failure.
    apiClient.put(apiPath`/environments/${environmentId}/views/${viewId}/display-settings`, { display_settings: settings }),
  );
}
