// Where the task details were opened from (the path their close goes back to) and whether the
// shown card is read-only (opened so, or found deleted). The path is also kept for callbacks
// that read it at the moment of the call.

import { useCallback, useRef, useState } from "react";

export function useTaskOrigin() {
  const [returnPath, setReturnPathState] = useState<string | null>(null);
  const returnPathRef = useRef<string | null>(null);
  const [isReadOnly, setReadOnly] = useState(false);

  const setReturnPath = useCallback((path: string) => {
    returnPathRef.current = path;
    setReturnPathState(path);
  }, []);

  return { returnPath, returnPathRef, setReturnPath, isReadOnly, setReadOnly };
}
