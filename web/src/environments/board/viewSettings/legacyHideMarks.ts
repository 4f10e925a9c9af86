// The older per-field hide marks, "visibilityy_<environment id>_<field key>" in local
// storage, which the views still read; the environment settings announce a change with
// the window event "visibility-changed".

import { useEffect, useState } from "react";
import { readLocal } from "../../../kit/storage";

export const VISIBILITY_CHANGED_EVENT = "visibility-changed";

const HIDING_MARKS = new Set(["hide", "hidden", "card", "details"]);

export function hiddenByLegacyMark(environmentId: number | string, fieldKey: string): boolean {
  return HIDING_MARKS.has(readLocal(`visibilityy_${environmentId}_${fieldKey}`) ?? "");
}

/** A number that changes whenever the fields are shown or hidden elsewhere, to recompute the columns. */
export function useVisibilityChanges(): number {
  const [version, setVersion] = useState(0);
  useEffect(() => {
    const changed = () => setVersion((value) => value + 1);
    window.addEventListener(VISIBILITY_CHANGED_EVENT, changed);
    return () => window.removeEventListener(VISIBILITY_CHANGED_EVENT, changed);
  }, []);
  return version;
}
