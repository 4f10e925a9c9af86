// The stack of cards opened one from another in the task details, the last one shown, with
// the titles known for its breadcrumb. Callbacks read the stack of the moment of the call.

import { useCallback, useRef, useState } from "react";
import type { TaskStack } from "./taskStack";

export type StackTitles = Readonly<Record<string, string>>;

export function useTaskStack() {
  const [stack, setStack] = useState<TaskStack>([]);
  const stackRef = useRef<TaskStack>(stack);
  const [titles, setTitles] = useState<StackTitles>({});

  const applyStack = useCallback((next: TaskStack) => {
    stackRef.current = next;
    setStack(next);
  }, []);

  /** The card shown at the moment of the call. */
  const shownUuid = useCallback((): string | undefined => stackRef.current[stackRef.current.length - 1], []);

  return { stack, cardUuid: stack[stack.length - 1], stackRef, applyStack, shownUuid, titles, setTitles };
}
