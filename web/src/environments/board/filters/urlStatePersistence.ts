// Carries a view's URL state across environment switches in this tab:
// "view-filters:<prefix><environment uuid>" in session storage ("view-filters:board_<uuid>"
// for the kanban) holds the JSON of it.

import { useCallback, useEffect, useRef, useState } from "react";
import { readSessionJson, removeSession, writeSession } from "../../../kit/storage";
import { useAsRef } from "../../../kit/hooks/useAsRef";
import { holdsUrlState, readStoredUrlState, type UrlFieldSet, type UrlPatch, type UrlState } from "./viewUrlState";

export const storedStateKey = (prefix: string, environmentUuid: string) => `view-filters:${prefix}${environmentUuid}`;

interface Persistence<Fields extends UrlFieldSet> {
  prefix: string;
  fields: Fields;
  environmentUuid: string | null | undefined;
  state: UrlState<Fields>;
  setState: (patch: UrlPatch<Fields>) => unknown;
  /** The fields cleared when the new environment has nothing stored. */
  clearedOnSwitch: readonly (keyof Fields)[];
  /** Called on a switch, before the new environment's state is applied. */
  onEnvironmentChange?: () => void;
}

export interface UrlStatePersistence {
  /** Forgets the stored copy and skips the next write. */
  reset: () => void;
  /** The environment whose state the URL shows: set once its stored state has been applied. */
  shownFor: string | null;
}

/** Restores and saves the state per environment. */
export function useUrlStatePersistence<Fields extends UrlFieldSet>({
  prefix,
  fields,
  environmentUuid,
  state,
  setState,
  clearedOnSwitch,
  onEnvironmentChange,
}: Persistence<Fields>): UrlStatePersistence {
  const current = useRef<string | null>(null);
  const [shownFor, setShownFor] = useState<string | null>(null);
  const skipNextWrite = useRef(false);
  const justReset = useRef(false);
  const latest = useAsRef({ fields, state, setState, clearedOnSwitch, onEnvironmentChange });
  const stateText = JSON.stringify(state);

  useEffect(() => {
    if (!environmentUuid) return;
    const previous = current.current;
    current.current = environmentUuid;
    if (previous === environmentUuid) return;
    const { fields: own, state: shown, setState: apply, clearedOnSwitch: cleared, onEnvironmentChange: switched } = latest.current;
    const stored = readStoredUrlState(own, readSessionJson(storedStateKey(prefix, environmentUuid)));
    setShownFor(environmentUuid);
    if (previous === null) {
      if (stored && !holdsUrlState(own, shown)) apply(stored);
      return;
    }
    writeSession(storedStateKey(prefix, previous), JSON.stringify(shown));
    switched?.();
    apply(stored ?? (Object.fromEntries(cleared.map((field) => [field, null])) as UrlPatch<Fields>));
  }, [environmentUuid, prefix, latest]);

  useEffect(() => {
    const uuid = current.current;
    if (!uuid) return;
    if (skipNextWrite.current) {
      skipNextWrite.current = false;
      return;
    }
    justReset.current = false;
    writeSession(storedStateKey(prefix, uuid), stateText);
  }, [stateText, prefix]);

  useEffect(
    () => () => {
      const uuid = current.current;
      if (uuid && !justReset.current) writeSession(storedStateKey(prefix, uuid), JSON.stringify(latest.current.state));
    },
    [prefix, latest],
  );

  const reset = useCallback(() => {
    const uuid = current.current;
    if (uuid) removeSession(storedStateKey(prefix, uuid));
    skipNextWrite.current = true;
    justReset.current = true;
  }, [prefix]);
  return { reset, shownFor };
}
