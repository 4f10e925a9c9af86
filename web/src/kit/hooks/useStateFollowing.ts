// State a control may change itself, started over from `source` whenever `source` changes.

import { useState, type Dispatch, type SetStateAction } from "react";

export function useStateFollowing<S>(source: unknown, derive: () => S): [S, Dispatch<SetStateAction<S>>] {
  const [syncedWith, setSyncedWith] = useState(source);
  const [state, setState] = useState(derive);
  if (!Object.is(syncedWith, source)) {
    setSyncedWith(source);
    setState(derive());
  }
  return [state, setState];
}
