// Closing the task details. `closeTask` empties the stack, its titles, the card meta and the
// address: a board's card path folds back to the board, and the card's page is left for
// where it was opened from. `popTask` goes one card back, closing with the last one. The
// close event (sent when a notification's route opens) closes them too.

import { useCallback, useEffect, type Dispatch, type RefObject, type SetStateAction } from "react";
import { useLocation, useNavigate } from "react-router";
import { CLOSE_TASK_DETAILS_EVENT } from "../../core/notifications/desktop/routing";
import { useAsRef } from "../../kit/hooks/useAsRef";
import type { TaskMeta } from "./resolveTaskMeta";
import { popStack, type TaskStack } from "./taskStack";
import { boardReturnPath, isBoardTaskPath, isTaskPagePath, queryWithout, withoutBoardTask, type TaskPageState } from "./taskPaths";
import type { SetTaskAddress } from "./useTaskAddress";
import type { StackTitles } from "./useTaskStack";
import type { TabIntent } from "./useTaskTab";

interface ClosingSteps {
  /** The enterprise whose home the card's page closes to when it has no way back. */
  enterprise: string | null;
  /** The path the first card was opened from. */
  returnPathRef: RefObject<string | null>;
  stackRef: RefObject<TaskStack>;
  applyStack: (next: TaskStack) => void;
  setAddress: SetTaskAddress;
  setTitles: Dispatch<SetStateAction<StackTitles>>;
  /** How the card about to be shown chooses its tab. */
  intend: (uuid: string, intent: TabIntent, tab?: string) => void;
  resolveMeta: (uuid: string) => Promise<void>;
  showTask: (meta: TaskMeta | null) => void;
  showSubtask: (meta: TaskMeta | null) => void;
}

export function useTaskClosing(steps: ClosingSteps) {
  const { returnPathRef, stackRef, applyStack, setAddress, setTitles, intend, resolveMeta, showTask, showSubtask } = steps;
  const navigate = useNavigate();
  const locationRef = useAsRef(useLocation());
  const enterpriseRef = useAsRef(steps.enterprise);

  const closeTask = useCallback(() => {
    const { pathname, search, state } = locationRef.current;
    if (isBoardTaskPath(pathname)) void navigate(withoutBoardTask(pathname) + queryWithout(search), { replace: true });
    applyStack([]);
    setTitles({});
    showTask(null);
    showSubtask(null);
    const cleared = setAddress({ task_id: null, open_subtask: null });
    if (isTaskPagePath(pathname)) {
      const stored = (state as TaskPageState | null)?.taskReturnPath;
      const back = returnPathRef.current ?? stored;
      // The page is left for where it was opened from, without opening the card there again.
      void navigate(back ? boardReturnPath(back) : enterpriseRef.current ? `/c/${enterpriseRef.current}` : "/");
    }
    return cleared;
  }, [locationRef, navigate, applyStack, setTitles, showTask, showSubtask, setAddress, returnPathRef, enterpriseRef]);

  useEffect(() => {
    const onClose = () => void closeTask();
    window.addEventListener(CLOSE_TASK_DETAILS_EVENT, onClose);
    return () => window.removeEventListener(CLOSE_TASK_DETAILS_EVENT, onClose);
  }, [closeTask]);

  const popTask = useCallback(() => {
    const next = popStack(stackRef.current);
    if (next.length === 0) {
      void closeTask();
      return;
    }
    const shown = next[next.length - 1];
    intend(shown, "remember");
    applyStack(next);
    void setAddress({ task_id: shown });
    void resolveMeta(shown);
  }, [stackRef, closeTask, intend, applyStack, setAddress, resolveMeta]);

  return { closeTask, popTask };
}
