// Which calendars the user's task calendar shows, per enterprise: the private calendar on
// or off, the hidden environments and those removed from the list. Kept in local storage
// under "oxel:calendar-visibility:" + the scope; every write updates the page-wide copy of
// that key and tells every user of the store, so the sidebar and the calendar agree at once.

import { useCallback, useMemo, useSyncExternalStore } from "react";
import { readLocalJson, writeLocal } from "../kit/storage";

export const CALENDAR_VISIBILITY_PREFIX = "oxel:calendar-visibility:";

export interface CalendarVisibility {
  privateDisabled: boolean;
  disabledEnvIds: string[];
  removedEnvIds: string[];
}

type Id = number | string;

const DEFAULTS: CalendarVisibility = { privateDisabled: false, disabledEnvIds: [], removedEnvIds: [] };

const storageKey = (scope: Id | null | undefined) => `${CALENDAR_VISIBILITY_PREFIX}${scope ?? "none"}`;
const isTextList = (value: unknown): value is string[] => Array.isArray(value) && value.every((entry) => typeof entry === "string");

/** The stored value, or the defaults when it does not read as one. */
function parse(stored: unknown): CalendarVisibility {
  if (typeof stored !== "object" || stored === null) return DEFAULTS;
  const { privateDisabled, disabledEnvIds, removedEnvIds } = stored as Record<string, unknown>;
  if (typeof privateDisabled !== "boolean" || !isTextList(disabledEnvIds) || !isTextList(removedEnvIds)) return DEFAULTS;
  return { privateDisabled, disabledEnvIds, removedEnvIds };
}

const cache = new Map<string, CalendarVisibility>();
const listeners = new Set<() => void>();

function current(key: string): CalendarVisibility {
  let value = cache.get(key);
  if (!value) {
    value = parse(readLocalJson(key));
    cache.set(key, value);
  }
  return value;
}

function store(key: string, value: CalendarVisibility): void {
  cache.set(key, value);
  writeLocal(key, JSON.stringify(value));
  for (const listener of listeners) listener();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

const without = (list: readonly string[], ids: readonly string[]) => list.filter((entry) => !ids.includes(entry));
const withIds = (list: readonly string[], ids: readonly string[]) => [...list, ...ids.filter((id) => !list.includes(id))];

export interface CalendarVisibilityStore extends CalendarVisibility {
  isPrivateEnabled: boolean;
  isEnvEnabled: (id: Id) => boolean;
  isEnvRemoved: (id: Id) => boolean;
  togglePrivate: () => void;
  toggleEnv: (id: Id) => void;
  setEnvsEnabled: (ids: readonly Id[], enabled: boolean) => void;
  removeEnv: (id: Id) => void;
  restoreEnv: (id: Id) => void;
}

export function useCalendarVisibility(scope: Id | null | undefined): CalendarVisibilityStore {
  const key = storageKey(scope);
  const value = useSyncExternalStore(subscribe, () => current(key));
  const update = useCallback((change: (value: CalendarVisibility) => CalendarVisibility) => store(key, change(current(key))), [key]);
  return useMemo(() => {
    const { privateDisabled, disabledEnvIds, removedEnvIds } = value;
    return {
      ...value,
      isPrivateEnabled: !privateDisabled,
      isEnvEnabled: (id) => !disabledEnvIds.includes(String(id)),
      isEnvRemoved: (id) => removedEnvIds.includes(String(id)),
      togglePrivate: () => update((now) => ({ ...now, privateDisabled: !now.privateDisabled })),
      toggleEnv: (id) =>
        update((now) => {
          const text = String(id);
          return { ...now, disabledEnvIds: now.disabledEnvIds.includes(text) ? without(now.disabledEnvIds, [text]) : withIds(now.disabledEnvIds, [text]) };
        }),
      setEnvsEnabled: (ids, enabled) =>
        update((now) => {
          const texts = ids.map(String);
          return { ...now, disabledEnvIds: enabled ? without(now.disabledEnvIds, texts) : withIds(now.disabledEnvIds, texts) };
        }),
      removeEnv: (id) => update((now) => ({ ...now, removedEnvIds: withIds(now.removedEnvIds, [String(id)]) })),
      restoreEnv: (id) =>
        update((now) => ({ ...now, disabledEnvIds: without(now.disabledEnvIds, [String(id)]), removedEnvIds: without(now.removedEnvIds, [String(id)]) })),
    };
  }, [value, update]);
}

/** Forgets the page-wide copies (sign-out empties the storage under them). */
export function forgetCalendarVisibility(): void {
  cache.clear();
  for (const listener of listeners) listener();
}
