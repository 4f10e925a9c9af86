// The task details state: which cards are open (a stack, the last one shown), the layout
// they open in, where the first was opened from and the move between sibling cards. The
// shown card is kept in the address's `task_id`, an open subtask in `open_subtask` and the
// tab in `tab`; screens open and close cards through `useTaskDetails`.

import { useQueryClient } from "@tanstack/react-query";
import { parseAsString, useQueryStates } from "nuqs";
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { useLocation, useNavigate } from "react-router";
import type { CardPanelSize, Environment } from "../core/currentEnvironment/environment";
import { useEnvironmentContext } from "../core/currentEnvironment/environmentContext";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { queryKeys } from "../core/query/queryKeys";
import { translate } from "../core/i18n/translate";
import { useAsRef } from "../kit/hooks/useAsRef";
import { useIsMobile } from "../kit/hooks/useIsMobile";
import { removeSession, writeSession } from "../kit/storage";
import { toast } from "../kit/toast";
import { useEnterprisePreferences } from "../navigation/EnterprisePreferencesProvider";
import { readRememberedTab, rememberTab } from "./rememberedTabs";
import { alignEnvironment, resolveTaskMeta, type TaskMeta } from "./taskDetails/resolveTaskMeta";
import { isEditableTarget } from "./taskDetails/editableTarget";
import { adjacentSibling, moveTitle, openInStack, popStack, replaceShownUuid, type TaskStack } from "./taskDetails/taskStack";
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
import { prefetchCardDetail } from "./useCardDetail";

export type { TaskMeta } from "./taskDetails/resolveTaskMeta";
export type LayoutMode = CardPanelSize;
export type TabIntent = "remember" | "keep";

export const DEFAULT_TASK_TAB = "inputs";
export const CLOSE_TASK_DETAILS_EVENT = "oxel:close-task-details";
const CURRENT_TASK_KEY = "current_task";
const CURRENT_SUBTASK_KEY = "current_subtask";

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
  titles: Readonly<Record<string, string>>;
  setTitles: (update: (titles: Readonly<Record<string, string>>) => Record<string, string>) => void;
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

interface PendingIntent {
  uuid: string;
  intent: TabIntent;
  tab?: string;
}

const URL_KEYS = { task_id: parseAsString, open_subtask: parseAsString, tab: parseAsString };

function storeMeta(key: string, meta: TaskMeta | null): void {
  if (meta) writeSession(key, JSON.stringify(meta));
  else removeSession(key);
}

/** The layout of the address: the environment's own when one is addressed and selected, else the enterprise preference of the path. */
function useLayoutMode(pathname: string, environment: Environment | null): LayoutMode {
  const { getLayoutForPath } = useEnterprisePreferences();
  if (environmentSegmentOf(pathname) && environment) return environment.card_painel_size ?? "sidebar";
  return getLayoutForPath(pathname);
}

export function TaskDetailsProvider({ children }: { children: ReactNode }) {
  const queryClient = useQueryClient();
  const navigate = useNavigate();
  const location = useLocation();
  const locationRef = useAsRef(location);
  const environmentContext = useEnvironmentContext();
  const environmentRef = useAsRef(environmentContext);
  const enterpriseUuid = useOptionalEnterpriseContext()?.enterprise?.uuid ?? null;
  const enterpriseRef = useAsRef(enterpriseUuid ?? enterpriseSegmentOf(location.pathname));
  const layoutMode = useLayoutMode(location.pathname, environmentContext.environment);
  const layoutRef = useAsRef(layoutMode);
  const [query, setQuery] = useQueryStates(URL_KEYS, { history: "replace", shallow: false });
  const taskId = query.task_id;

  const [stack, setStack] = useState<TaskStack>([]);
  const stackRef = useRef<TaskStack>(stack);
  const [titles, setTitles] = useState<Readonly<Record<string, string>>>({});
  const [returnPath, setReturnPathState] = useState<string | null>(null);
  const returnPathRef = useRef<string | null>(null);
  const [currentTask, setCurrentTask] = useState<TaskMeta | null>(null);
  const [currentSubtask, setCurrentSubtask] = useState<TaskMeta | null>(null);
  const isMobile = useIsMobile();
  const [isPanelOpen, setIsPanelOpen] = useState(() => !isMobile);
  const [isReadOnly, setReadOnly] = useState(false);
  const [siblings, setSiblings] = useState<readonly string[]>([]);
  const pendingIntent = useRef<PendingIntent | null>(null);
  const pendingOpen = useRef<OpenArguments | null>(null);

  const cardUuid = stack[stack.length - 1];

  const [wasMobile, setWasMobile] = useState(isMobile);
  if (wasMobile !== isMobile) {
    setWasMobile(isMobile);
    if (isMobile) setIsPanelOpen(false);
  }

  const applyStack = useCallback((next: TaskStack) => {
    stackRef.current = next;
    setStack(next);
  }, []);

  const setReturnPath = useCallback((path: string) => {
    returnPathRef.current = path;
    setReturnPathState(path);
  }, []);

  const showTask = useCallback(
    (meta: TaskMeta | null) => {
      setCurrentTask(meta);
      storeMeta(CURRENT_TASK_KEY, meta);
    },
    [],
  );

  /** Drops a refused card: the stack shows its new last card, or nothing. */
  const dropCard = useCallback(
    (uuid: string) => {
      const next = stackRef.current.filter((entry) => entry !== uuid);
      applyStack(next);
      void setQuery({ task_id: next[next.length - 1] ?? null });
    },
    [applyStack, setQuery],
  );

  const resolveMeta = useCallback(
    async (uuid: string, target: "task" | "subtask" = "task") => {
      const { environment } = environmentRef.current;
      const resolution = await resolveTaskMeta(queryClient, uuid, environment);
      if (resolution.kind === "none") return;
      if (resolution.kind === "refused") {
        toast.error(
          resolution.status === 403
            ? translate("task_no_access", "Você não tem acesso a esta tarefa.")
            : translate("task_not_found", "Tarefa não encontrada."),
        );
        queryClient.removeQueries({ queryKey: queryKeys.cardDataV2(uuid), exact: true });
        if (target === "task") dropCard(uuid);
        return;
      }
      if (target === "subtask") {
        setCurrentSubtask(resolution.meta);
        storeMeta(CURRENT_SUBTASK_KEY, resolution.meta);
        return;
      }
      if (stackRef.current[stackRef.current.length - 1] !== uuid) return;
      if (resolution.readOnly) setReadOnly(true);
      const current = environmentRef.current;
      const alignment = alignEnvironment(current.environment, resolution.environment, environmentSegmentOf(locationRef.current.pathname));
      if (alignment.kind === "merge") current.setEnvironment(alignment.environment);
      if (alignment.kind === "select") void current.handleEnvironmentChange(alignment.environment as Environment);
      showTask(resolution.meta);
    },
    [queryClient, environmentRef, locationRef, dropCard, showTask],
  );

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
      pendingIntent.current = { uuid, intent: options.tabIntent ?? "remember", tab: options.tab };
      if (options.tab) rememberTab(uuid, options.tab);
      if (title) setTitles((known) => ({ ...known, [uuid]: title }));
      if ((layout ?? layoutRef.current) === "full") {
        applyStack([]);
        void setQuery({ task_id: null });
        const state: TaskPageState = { taskReturnPath: origin, readOnly };
        void navigate(taskPagePath(enterpriseRef.current ?? "", uuid), { state });
        return;
      }
      applyStack(openInStack(stackRef.current, uuid, options.replaceStack));
      void setQuery({ task_id: uuid });
      void resolveMeta(uuid);
    },
    [environmentRef, locationRef, layoutRef, enterpriseRef, applyStack, setQuery, setReturnPath, navigate, resolveMeta],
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
    [applyStack, resolveMeta],
  );

  const releaseTask = useCallback(
    (uuid: string) => {
      if (!stackRef.current.includes(uuid)) return;
      applyStack(stackRef.current.filter((entry) => entry !== uuid));
    },
    [applyStack],
  );

  const openSubtask = useCallback(
    (uuid: string) => {
      void setQuery({ open_subtask: uuid });
      void resolveMeta(uuid, "subtask");
    },
    [setQuery, resolveMeta],
  );

  const closeSubtask = useCallback(() => {
    void setQuery({ open_subtask: null });
    setCurrentSubtask(null);
    storeMeta(CURRENT_SUBTASK_KEY, null);
  }, [setQuery]);

  const closeTask = useCallback(() => {
    const { pathname, search, state } = locationRef.current;
    if (isBoardTaskPath(pathname)) void navigate(withoutBoardTask(pathname) + queryWithout(search), { replace: true });
    applyStack([]);
    setTitles({});
    showTask(null);
    setCurrentSubtask(null);
    storeMeta(CURRENT_SUBTASK_KEY, null);
    const cleared = setQuery({ task_id: null, open_subtask: null });
    if (isTaskPagePath(pathname)) {
      const stored = (state as TaskPageState | null)?.taskReturnPath;
      const back = returnPathRef.current ?? stored;
      // The page is left for where it was opened from, without opening the card there again.
      void navigate(back ? boardReturnPath(back) : enterpriseRef.current ? `/c/${enterpriseRef.current}` : "/");
    }
    return cleared;
  }, [locationRef, navigate, applyStack, showTask, setQuery, enterpriseRef]);

  useEffect(() => {
    const onClose = () => void closeTask();
    window.addEventListener(CLOSE_TASK_DETAILS_EVENT, onClose);
    return () => window.removeEventListener(CLOSE_TASK_DETAILS_EVENT, onClose);
  }, [closeTask]);

  /** Shows the card alone; the address is written unless it already names the card. */
  const showOnly = useCallback(
    (uuid: string, named = false) => {
      applyStack([uuid]);
      if (!named) void setQuery({ task_id: uuid });
      void resolveMeta(uuid);
    },
    [applyStack, setQuery, resolveMeta],
  );

  const popTask = useCallback(() => {
    const next = popStack(stackRef.current);
    if (next.length === 0) {
      void closeTask();
      return;
    }
    const shown = next[next.length - 1];
    pendingIntent.current = { uuid: shown, intent: "remember" };
    applyStack(next);
    void setQuery({ task_id: shown });
    void resolveMeta(shown);
  }, [closeTask, applyStack, setQuery, resolveMeta]);

  const registerTaskSiblings = useCallback((uuids: readonly string[]) => {
    setSiblings((current) => (current.length === uuids.length && current.every((uuid, index) => uuid === uuids[index]) ? current : [...uuids]));
  }, []);

  const siblingsRef = useAsRef(siblings);
  const goToAdjacentTask = useCallback(
    (step: number) => {
      const target = adjacentSibling(siblingsRef.current, stackRef.current[stackRef.current.length - 1], step);
      if (!target) return;
      setReadOnly(false);
      pendingIntent.current = { uuid: target, intent: "keep" };
      showOnly(target);
    },
    [siblingsRef, showOnly],
  );

  const replaceTaskUuid = useCallback(
    (previous: string, next: string) => {
      const swapped = replaceShownUuid(stackRef.current, previous, next);
      if (!swapped) return;
      applyStack(swapped);
      void setQuery({ task_id: next });
      setTitles((known) => moveTitle(known, previous, next));
      void resolveMeta(next);
    },
    [applyStack, setQuery, resolveMeta],
  );

  // The address names another card: it is shown alone (the card's page and a "full" layout route instead).
  useEffect(() => {
    if (!taskId || stackRef.current[stackRef.current.length - 1] === taskId || layoutRef.current === "full") return;
    showOnly(taskId, true);
  }, [taskId, layoutRef, showOnly]);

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
    // eslint-disable-next-line react-hooks/set-state-in-effect
    openOnPage(taskPagePath(enterpriseUuid, taskId, addressed), boardReturnPath(pathname + search));
  }, [taskId, layoutMode, isResolving, pathname, search, enterpriseUuid, selectedEnvironmentUuid, openOnPage]);

  // The tab of a newly shown card: the address's on the first card, else the one asked for, else the remembered one.
  const firstCard = useRef(true);
  const tabRef = useAsRef(query.tab);
  useEffect(() => {
    if (!cardUuid) return;
    const intent = pendingIntent.current?.uuid === cardUuid ? pendingIntent.current : null;
    pendingIntent.current = null;
    if (firstCard.current) {
      firstCard.current = false;
      if (tabRef.current) return;
    }
    if (intent?.intent === "keep" && !intent.tab) return;
    const tab = intent?.tab ?? readRememberedTab(cardUuid) ?? null;
    if (tab !== tabRef.current) void setQuery({ tab });
  }, [cardUuid, tabRef, setQuery]);

  const selectTab = useCallback(
    (tab: string) => {
      const shown = stackRef.current[stackRef.current.length - 1];
      if (shown) rememberTab(shown, tab);
      void setQuery({ tab: tab === DEFAULT_TASK_TAB ? null : tab });
    },
    [setQuery],
  );

  // Neighbours load ahead of a move.
  const position = cardUuid ? siblings.indexOf(cardUuid) : -1;
  const previousSibling = position > 0 ? siblings[position - 1] : undefined;
  const nextSibling = position >= 0 ? siblings[position + 1] : undefined;
  useEffect(() => {
    for (const neighbour of [previousSibling, nextSibling]) if (neighbour) void prefetchCardDetail(queryClient, neighbour);
  }, [queryClient, previousSibling, nextSibling]);

  // ArrowUp and ArrowDown move between siblings, unless typing.
  const isOpen = stack.length > 0;
  useEffect(() => {
    if (!isOpen) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.metaKey || event.ctrlKey || event.altKey || event.shiftKey || isEditableTarget(event.target)) return;
      const step = event.key === "ArrowUp" ? -1 : event.key === "ArrowDown" ? 1 : 0;
      if (step === 0 || !adjacentSibling(siblingsRef.current, stackRef.current[stackRef.current.length - 1], step)) return;
      event.preventDefault();
      goToAdjacentTask(step);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [isOpen, siblingsRef, goToAdjacentTask]);

  const value = useMemo<TaskDetails>(
    () => ({
      isOpen,
      layoutMode,
      cardUuid,
      subtaskToOpen: query.open_subtask,
      returnPath,
      currentTask,
      currentSubtask,
      stack,
      titles,
      setTitles,
      tab: query.tab ?? DEFAULT_TASK_TAB,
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
      hasPrevTask: previousSibling !== undefined,
      hasNextTask: nextSibling !== undefined,
      isPanelOpen,
      setIsPanelOpen,
      isReadOnly,
      setReadOnly,
    }),
    [
      isOpen,
      layoutMode,
      cardUuid,
      query.open_subtask,
      query.tab,
      returnPath,
      currentTask,
      currentSubtask,
      stack,
      titles,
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
      previousSibling,
      nextSibling,
      isPanelOpen,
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
