// Swapping the card the task details show without an opening: the card shown alone (the one
// the address names, a sibling moved to), or its temporary uuid swapped for the server's.

import { useCallback, type Dispatch, type RefObject, type SetStateAction } from "react";
import { moveTitle, replaceShownUuid, type TaskStack } from "./taskStack";
import type { SetTaskAddress } from "./useTaskAddress";
import type { StackTitles } from "./useTaskStack";
import type { TabIntent } from "./useTaskTab";

interface SwapSteps {
  stackRef: RefObject<TaskStack>;
  applyStack: (next: TaskStack) => void;
  setAddress: SetTaskAddress;
  setTitles: Dispatch<SetStateAction<StackTitles>>;
  /** How the card about to be shown chooses its tab. */
  intend: (uuid: string, intent: TabIntent, tab?: string) => void;
  setReadOnly: (readOnly: boolean) => void;
  resolveMeta: (uuid: string) => Promise<void>;
}

export function useTaskSwap({ stackRef, applyStack, setAddress, setTitles, intend, setReadOnly, resolveMeta }: SwapSteps) {
  /** Shows the card alone; the address is written unless it already names the card. */
  const showOnly = useCallback(
    (uuid: string, named = false) => {
      applyStack([uuid]);
      if (!named) void setAddress({ task_id: uuid });
      void resolveMeta(uuid);
    },
    [applyStack, setAddress, resolveMeta],
  );

  /** Moves to a sibling of the list the card was opened from, keeping the tab. */
  const moveToSibling = useCallback(
    (uuid: string) => {
      setReadOnly(false);
      intend(uuid, "keep");
      showOnly(uuid);
    },
    [setReadOnly, intend, showOnly],
  );

  const replaceTaskUuid = useCallback(
    (previous: string, next: string) => {
      const swapped = replaceShownUuid(stackRef.current, previous, next);
      if (!swapped) return;
      applyStack(swapped);
      void setAddress({ task_id: next });
      setTitles((known) => moveTitle(known, previous, next));
      void resolveMeta(next);
    },
    [stackRef, applyStack, setAddress, setTitles, resolveMeta],
  );

  return { showOnly, moveToSibling, replaceTaskUuid };
}
