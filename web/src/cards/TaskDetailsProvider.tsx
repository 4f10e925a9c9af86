// The task details state: which cards are open (a stack, the last one shown), the layout
// they open in, where the first was opened from and the move between sibling cards. The
// shown card is kept in the address's `task_id`, an open subtask in `open_subtask` and the
// tab in `tab`; screens open and close cards through `useTaskDetails`. The parts live in
// taskDetails/ (stack, address, tab, meta, siblings, layout); this joins them.

import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { useLocation, useNavigate } from "react-router";
import { useEnvironmentContext } from "../core/currentEnvironment/environmentContext";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { CLOSE_TASK_DETAILS_EVENT } from "../core/notifications/desktop/routing";
import { useAsRef } from "../kit/hooks/useAsRef";
import { rememberTab } from "./rememberedTabs";
import type { TaskMeta } from "./taskDetails/resolveTaskMeta";
import { moveTitle, openInStack, popStack, replaceShownUuid, type TaskStack } from "./taskDetails/taskStack";
import {
  boardReturnPath,
  enterpriseSegmentOf,
  environmentSegmentOf,
  isBoardTaskPath,
  isTaskPagePath,
  queryWithout,
  taskPagePath,
  withoutBoardTask,
} from "./taskDetails/taskPaths";
import { useTaskAddress } from "./taskDetails/useTaskAddress";
import { useTaskLayout, type LayoutMode } from "./taskDetails/useTaskLayout";
import { useTaskMeta } from "./taskDetails/useTaskMeta";
import { useTaskSiblings } from "./taskDetails/useTaskSiblings";
import { useTaskStack, type StackTitles } from "./taskDetails/useTaskStack";
import { useTaskTab, type TabIntent } from "./taskDetails/useTaskTab";

export type { TaskMeta } from "./taskDetails/resolveTaskMeta";
export type { LayoutMode } from "./taskDetails/useTaskLayout";
export { DEFAULT_TASK_TAB, type TabIntent } from "./taskDetails/useTaskTab";

export interface OpenTaskOptions {
  tab?: string;
  tabIntent?: TabIntent;
  replaceStack?: boolean;
}

/** The navigation state of the card's page. */
export interface TaskPageState {
  taskReturnPath?: string;
  readOnly?: boolean;
}

export interface TaskDetails {
  isOpen: boolean;
  layoutMode: LayoutMode;
  cardUuid: string | undefined;
  subtaskToOpen: string | null;
  returnPath: string | null;
  currentTask: TaskMeta | null;
  currentSubtask: TaskMeta | null;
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

type OpenArguments = Parameters<TaskDetails["openTask"]>;

export function TaskDetailsProvider({ children }: { children: ReactNode }) {
  const navigate = useNavigate();
  const location = useLocation();
  const locationRef = useAsRef(location);
  const environmentContext = useEnvironmentContext();
  const environmentRef = useAsRef(environmentContext);
  const enterpriseUuid = useOptionalEnterpriseContext()?.enterprise?.uuid ?? null;
  const enterpriseRef = useAsRef(enterpriseUuid ?? enterpriseSegmentOf(location.pathname));
  const { layoutMode, isPanelOpen, setIsPanelOpen } = useTaskLayout(location.pathname, environmentContext.environment);
  const layoutRef = useAsRef(layoutMode);
  const { taskId, subtaskToOpen, tab: addressTab, setAddress } = useTaskAddress();
  const { stack, cardUuid, stackRef, applyStack, shownUuid, titles, setTitles } = useTaskStack();
  const { tab, intend, selectTab } = useTaskTab(cardUuid, addressTab, setAddress, shownUuid);
  const [returnPath, setReturnPathState] = useState<string | null>(null);
  const returnPathRef = useRef<string | null>(null);
  const [isReadOnly, setReadOnly] = useState(false);
  const pendingOpen = useRef<OpenArguments | null>(null);

  const setReturnPath = useCallback((path: string) => {
    returnPathRef.current = path;
    setReturnPathState(path);
  }, []);

  /** Drops a refused card: the stack shows its new last card, or nothing. */
  const dropCard = useCallback(
    (uuid: string) => {
      const next = stackRef.current.filter((entry) => entry !== uuid);
      applyStack(next);
      void setAddress({ task_id: next[next.length - 1] ?? null });
    },
    [stackRef, applyStack, setAddress],
  );

  const { currentTask, currentSubtask, resolveMeta, showTask, showSubtask } = useTaskMeta({ shownUuid, dropCard, setReadOnly });

  const openTask = useCallback(
    (uuid: string, title?: string, layout?: LayoutMode, readOnly = false, options: OpenTaskOptions = {}) => {
      setReadOnly(readOnly);
      if (environmentRef.current.isRouteEnvironmentResolving) {
        // Opened once the address's environment is known; the last call wins.
        pendingOpen.current = [uuid, title, layout, readOnly, options];
        return;
      }
      const { pathname, search } = locationRef.current;
      const origin = pathname + search;
      setReturnPath(origin);
      intend(uuid, options.tabIntent ?? "remember", options.tab);
      if (options.tab) rememberTab(uuid, options.tab);
      if (title) setTitles((known) => ({ ...known, [uuid]: title }));
      if ((layout ?? layoutRef.current) === "full") {
        applyStack([]);
        void setAddress({ task_id: null });
        const state: TaskPageState = { taskReturnPath: origin, readOnly };
        void navigate(taskPagePath(enterpriseRef.current ?? "", uuid), { state });
        return;
      }
      applyStack(openInStack(stackRef.current, uuid, options.replaceStack));
      void setAddress({ task_id: uuid });
      void resolveMeta(uuid);
    },
    [environmentRef, locationRef, layoutRef, enterpriseRef, stackRef, applyStack, setAddress, setReturnPath, intend, setTitles, navigate, resolveMeta],
  );

  const isResolving = environmentContext.isRouteEnvironmentResolving;
  useEffect(() => {
    const waiting = pendingOpen.current;
    if (isResolving || !waiting) return;
    pendingOpen.current = null;
    openTask(...waiting);
  }, [isResolving, openTask]);

  const loadTask = useCallback(
    (uuid: string) => {
      applyStack(openInStack(stackRef.current, uuid));
      void resolveMeta(uuid);
    },
    [stackRef, applyStack, resolveMeta],
  );

  const releaseTask = useCallback(
    (uuid: string) => {
      if (!stackRef.current.includes(uuid)) return;
      applyStack(stackRef.current.filter((entry) => entry !== uuid));
    },
    [stackRef, applyStack],
  );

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
  }, [locationRef, navigate, applyStack, setTitles, showTask, showSubtask, setAddress, enterpriseRef]);

  useEffect(() => {
    const onClose = () => void closeTask();
    window.addEventListener(CLOSE_TASK_DETAILS_EVENT, onClose);
    return () => window.removeEventListener(CLOSE_TASK_DETAILS_EVENT, onClose);
  }, [closeTask]);

  /** Shows the card alone; the address is written unless it already names the card. */
  const showOnly = useCallback(
    (uuid: string, named = false) => {
      applyStack([uuid]);
      if (!named) void setAddress({ task_id: uuid });
      void resolveMeta(uuid);
    },
    [applyStack, setAddress, resolveMeta],
  );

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

  const moveToSibling = useCallback(
    (uuid: string) => {
      setReadOnly(false);
      intend(uuid, "keep");
      showOnly(uuid);
    },
    [intend, showOnly],
  );
  const { registerTaskSiblings, goToAdjacentTask, hasPrevTask, hasNextTask } = useTaskSiblings(cardUuid, shownUuid, moveToSibling);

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

  // The address names another card: it is shown alone (the card's page and a "full" layout route instead).
  useEffect(() => {
    if (!taskId || shownUuid() === taskId || layoutRef.current === "full") return;
    showOnly(taskId, true);
  }, [taskId, shownUuid, layoutRef, showOnly]);

  const openOnPage = useCallback(
    (page: string, taskReturnPath: string) => {
      applyStack([]);
      const state: TaskPageState = { taskReturnPath };
      void navigate(page, { replace: true, state });
    },
    [applyStack, navigate],
  );

  // In the "full" layout a card named by the address opens on its page.
  const { pathname, search } = location;
  const selectedEnvironmentUuid = environmentContext.environment?.uuid;
  useEffect(() => {
    if (!taskId || layoutMode !== "full" || isResolving || isTaskPagePath(pathname) || !enterpriseUuid) return;
    const addressed = environmentSegmentOf(pathname);
    if (addressed && addressed !== selectedEnvironmentUuid) return;
    // The address changed to a card of the "full" layout: the stack goes with the move to its page.
    openOnPage(taskPagePath(enterpriseUuid, taskId, addressed), boardReturnPath(pathname + search));
  }, [taskId, layoutMode, isResolving, pathname, search, enterpriseUuid, selectedEnvironmentUuid, openOnPage]);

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
