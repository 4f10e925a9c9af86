// Field-visibility changes: shown at once, sent 300 ms after the last change of the same
// field through the action queue, and put back as they were when the server refuses.

import { startTransition, useCallback, useEffect, useRef, type RefObject } from "react";
import { toast } from "../../kit/toast";
import type { Environment } from "./environment";
import { sendEnvironmentFieldVisibility } from "./environmentServices";
import { fieldOption, getLevelFieldVisibility, restoreFieldOption, setFieldOption, setLevelFieldOption } from "./fieldVisibility";

export const FIELD_VISIBILITY_DEBOUNCE_MS = 300;
const REFUSED = "você não tem permissão para alterar a visibilidade do campo";

/** Applies the update to the selected environment when it is still the one with this uuid. */
type Commit = (uuid: string, update: (current: Environment) => Environment) => void;

interface Change {
  timer: ReturnType<typeof setTimeout>;
  /** The option before the first change of this burst, restored when the server refuses. */
  previous: string;
}

export function useFieldVisibility(environmentRef: RefObject<Environment | null>, commit: Commit) {
  const waiting = useRef(new Map<string, Change>());
  const saving = useRef(new Map<string, number>());

  const isFieldChangePending = useCallback(() => waiting.current.size > 0 || saving.current.size > 0, []);

  const markSaving = (key: string, delta: number) => {
    const count = (saving.current.get(key) ?? 0) + delta;
    if (count > 0) saving.current.set(key, count);
    else saving.current.delete(key);
  };

  const schedule = useCallback(
    (key: string, previous: string, send: () => Promise<unknown>, onSaved: (answer: unknown) => void, restore: (option: string) => void) => {
      const earlier = waiting.current.get(key);
      if (earlier) clearTimeout(earlier.timer);
      const remembered = earlier?.previous ?? previous;
      const timer = setTimeout(() => {
        waiting.current.delete(key);
        markSaving(key, 1);
        send()
          .then(onSaved, () => {
            toast.error(REFUSED);
            restore(remembered);
          })
          .finally(() => markSaving(key, -1));
      }, FIELD_VISIBILITY_DEBOUNCE_MS);
      waiting.current.set(key, { timer, previous: remembered });
    },
    [],
  );

  const updateFieldVisibility = useCallback(
    (field: string, viewOption: string, level?: string) => {
      const environment = environmentRef.current;
      if (!environment) return;
      const { uuid } = environment;
      if (!level) {
        const previous = fieldOption(environment, field) ?? "BOTH";
        startTransition(() => commit(uuid, (current) => setFieldOption(current, field, viewOption)));
        schedule(
          field,
          previous,
          () => sendEnvironmentFieldVisibility(uuid, field, viewOption),
          () => undefined,
          (option) => commit(uuid, (current) => restoreFieldOption(current, field, option)),
        );
        return;
      }
      const previous = getLevelFieldVisibility(environment, field, level) ?? "BOTH";
      startTransition(() => commit(uuid, (current) => setLevelFieldOption(current, field, viewOption, level)));
      schedule(
        `level:${level}:${field}`,
        previous,
        () => sendEnvironmentFieldVisibility(uuid, field, viewOption, level),
        (answer) => {
          const byLevel = (answer as { data?: { fields_by_level?: Environment["fields_by_level"] } } | null)?.data?.fields_by_level;
          if (byLevel) commit(uuid, (current) => ({ ...current, fields_by_level: byLevel }));
        },
        (option) => commit(uuid, (current) => setLevelFieldOption(current, field, option, level)),
      );
    },
    [environmentRef, commit, schedule],
  );

  useEffect(() => {
    const timers = waiting.current;
    return () => {
      for (const change of timers.values()) clearTimeout(change.timer);
      timers.clear();
    };
  }, []);

  return { updateFieldVisibility, isFieldChangePending };
}
