// The task details state: which cards are open (a stack, the last one shown), the layout
// they open in, where the first was opened from and the move between sibling cards. The
// shown card is kept in the address's `task_id`, an open subtask in `open_subtask` and the
// tab in `tab`; screens open and close cards through `useTaskDetails`. The parts live in
// taskDetails/ (stack, address, tab, origin, meta, opening, closing, swaps, siblings, the
// addressed card, subtask, layout); this joins them.

import { createContext, useCallback, useContext, useMemo, type ReactNode } from "react";
import { useLocation } from "react-router";
import { useEnvironmentContext } from "../core/currentEnvironment/environmentContext";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import type { TaskMeta } from "./taskDetails/resolveTaskMeta";
import { enterpriseSegmentOf } from "./taskDetails/taskPaths";
import type { TaskStack } from "./taskDetails/taskStack";
import { useAddressedTask } from "./taskDetails/useAddressedTask";
import { useSubtaskOpening } from "./taskDetails/useSubtaskOpening";
import { useTaskAddress } from "./taskDetails/useTaskAddress";
import { useTaskClosing } from "./taskDetails/useTaskClosing";
import { useTaskLayout, type LayoutMode } from "./taskDetails/useTaskLayout";
import { useTaskMeta, type TaskRefusal } from "./taskDetails/useTaskMeta";
import { useTaskOpening, type OpenTaskOptions } from "./taskDetails/useTaskOpening";
import { useTaskOrigin } from "./taskDetails/useTaskOrigin";
import { useTaskSiblings } from "./taskDetails/useTaskSiblings";
import { useTaskStack, type StackTitles } from "./taskDetails/useTaskStack";
import { useTaskSwap } from "./taskDetails/useTaskSwap";
import { useTaskTab } from "./taskDetails/useTaskTab";

export type { TaskMeta } from "./taskDetails/resolveTaskMeta";
export type { TaskPageState } from "./taskDetails/taskPaths";
export type { LayoutMode } from "./taskDetails/useTaskLayout";
export type { TaskRefusal } from "./taskDetails/useTaskMeta";
export type { OpenTaskOptions } from "./taskDetails/useTaskOpening";
export { DEFAULT_TASK_TAB, type TabIntent } from "./taskDetails/useTaskTab";

export interface TaskDetails {
  isOpen: boolean;
  layoutMode: LayoutMode;
  cardUuid: string | undefined;
  subtaskToOpen: string | null;
  returnPath: string | null;
  currentTask: TaskMeta | null;
  currentSubtask: TaskMeta | null;
  /** The last card refused (403 or 404) and dropped from the stack. */
  refusal: TaskRefusal | null;
  stack: TaskStack;
  titles: StackTitles;
  setTitles: (update: (titles: StackTitles) => Record<string, string>) => void;
  /** The selected tab (the address's `tab`, "inputs" when absent). */
  tab: string;
  /** Selects a tab: remembered for the shown card, written to the address. */
  selectTab: (tab: string) => void;
  openTask: (uuid: string, title?: string, layout?: LayoutMode, readOnly?: boolean, options?: OpenTaskOptions) => void;
  loadTask: (uuid: string) => void;
  /** Takes a card pushed by `loadTask` off the stack, leaving the address alone (its page going away). */
  releaseTask: (uuid: string) => void;
  openSubtask: (uuid: string) => void;
  closeSubtask: () => void;
  closeTask: () => Promise<URLSearchParams>;
  popTask: () => void;
  registerTaskSiblings: (uuids: readonly string[]) => void;
  goToAdjacentTask: (step: number) => void;
  replaceTaskUuid: (previous: string, next: string) => void;
  hasPrevTask: boolean;
  hasNextTask: boolean;
  isPanelOpen: boolean;
  setIsPanelOpen: (open: boolean) => void;
  isReadOnly: boolean;
  setReadOnly: (readOnly: boolean) => void;
}

export const TaskDetailsContext = createContext<TaskDetails | null>(null);

export function TaskDetailsProvider({ children }: { children: ReactNode }) {
  const { pathname } = useLocation();
  const { environment } = useEnvironmentContext();
  const enterpriseUuid = useOptionalEnterpriseContext()?.enterprise?.uuid ?? null;
  const enterprise = enterpriseUuid ?? enterpriseSegmentOf(pathname);
  const { layoutMode, isPanelOpen, setIsPanelOpen } = useTaskLayout(pathname, environment);
  const { taskId, subtaskToOpen, tab: addressTab, setAddress } = useTaskAddress();
  const { stack, cardUuid, stackRef, applyStack, shownUuid, titles, setTitles } = useTaskStack();
  const { tab, intend, selectTab } = useTaskTab(cardUuid, addressTab, setAddress, shownUuid);
  const { returnPath, returnPathRef, setReturnPath, isReadOnly, setReadOnly } = useTaskOrigin();

  /** Drops a refused card: the stack shows its new last card, or nothing. */
  const dropCard = useCallback(
    (uuid: string) => {
      const next = stackRef.current.filter((entry) => entry !== uuid);
      applyStack(next);
      void setAddress({ task_id: next[next.length - 1] ?? null });
    },
    [stackRef, applyStack, setAddress],
  );

  const { currentTask, currentSubtask, refusal, resolveMeta, showTask, showSubtask } = useTaskMeta({ shownUuid, dropCard, setReadOnly });
  const stackSteps = { stackRef, applyStack, setAddress, setTitles, intend, resolveMeta };
  const { openTask, loadTask, releaseTask } = useTaskOpening({ ...stackSteps, layoutMode, enterprise, setReturnPath, setReadOnly });
  const { closeTask, popTask } = useTaskClosing({ ...stackSteps, enterprise, returnPathRef, showTask, showSubtask });
  const { showOnly, moveToSibling, replaceTaskUuid } = useTaskSwap({ ...stackSteps, setReadOnly });
  const { registerTaskSiblings, goToAdjacentTask, hasPrevTask, hasNextTask } = useTaskSiblings(cardUuid, shownUuid, moveToSibling);
  useAddressedTask({ taskId, layoutMode, enterpriseUuid, shownUuid, showOnly, applyStack });
  const { openSubtask, closeSubtask } = useSubtaskOpening({ setAddress, resolveMeta, showSubtask });

  const isOpen = stack.length > 0;
  const value = useMemo<TaskDetails>(
    () => ({
      isOpen,
      layoutMode,
      cardUuid,
      subtaskToOpen,
      returnPath,
      currentTask,
      currentSubtask,
      refusal,
      stack,
      titles,
      setTitles,
      tab,
      selectTab,
      openTask,
      loadTask,
      releaseTask,
      openSubtask,
      closeSubtask,
      closeTask,
      popTask,
      registerTaskSiblings,
      goToAdjacentTask,
      replaceTaskUuid,
      hasPrevTask,
      hasNextTask,
      isPanelOpen,
      setIsPanelOpen,
      isReadOnly,
      setReadOnly,
    }),
    [
      isOpen,
      layoutMode,
      cardUuid,
      subtaskToOpen,
      returnPath,
      currentTask,
      currentSubtask,
      refusal,
      stack,
      titles,
      setTitles,
      tab,
      selectTab,
      openTask,
      loadTask,
      releaseTask,
      openSubtask,
      closeSubtask,
      closeTask,
      popTask,
      registerTaskSiblings,
      goToAdjacentTask,
      replaceTaskUuid,
      hasPrevTask,
      hasNextTask,
      isPanelOpen,
      setIsPanelOpen,
      isReadOnly,
      setReadOnly,
    ],
  );
  return <TaskDetailsContext.Provider value={value}>{children}</TaskDetailsContext.Provider>;
}

export function useTaskDetails(): TaskDetails {
  const value = useContext(TaskDetailsContext);
  if (!value) throw new Error("useTaskDetails must be used within a TaskDetailsProvider");
  return value;
}

/** Whether the task details open as a dialog; false outside the provider. */
export function useIsTaskDetailsModal(): boolean {
  return useContext(TaskDetailsContext)?.layoutMode === "modal";
}
