// A subtask opened inside the shown card: named in the address's `open_subtask`, its meta
// resolved; closing it forgets both.

import { useCallback } from "react";
import type { TaskMeta } from "./resolveTaskMeta";
import type { SetTaskAddress } from "./useTaskAddress";

interface SubtaskSteps {
  setAddress: SetTaskAddress;
  resolveMeta: (uuid: string, target: "subtask") => Promise<void>;
  showSubtask: (meta: TaskMeta | null) => void;
}

export function useSubtaskOpening({ setAddress, resolveMeta, showSubtask }: SubtaskSteps) {
  const openSubtask = useCallback(
    (uuid: string) => {
      void setAddress({ open_subtask: uuid });
      void resolveMeta(uuid, "subtask");
    },
    [setAddress, resolveMeta],
  );

  const closeSubtask = useCallback(() => {
    void setAddress({ open_subtask: null });
    showSubtask(null);
  }, [setAddress, showSubtask]);

  return { openSubtask, closeSubtask };
}
