// Opening cards in the task details. `openTask` pushes the card on the stack and names it in
// the address, or in the "full" layout empties the stack and moves to the card's page; asked
// while the address's environment resolves, it opens once that is known, the last ask
// winning. The card's page pushes and takes back its card with `loadTask` and `releaseTask`,
// which leave the address alone.

import { useCallback, useEffect, useRef, type Dispatch, type RefObject, type SetStateAction } from "react";
import { useLocation, useNavigate } from "react-router";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { rememberTab } from "../rememberedTabs";
import { openInStack, type TaskStack } from "./taskStack";
import { taskPagePath, type TaskPageState } from "./taskPaths";
import type { SetTaskAddress } from "./useTaskAddress";
import type { LayoutMode } from "./useTaskLayout";
import type { StackTitles } from "./useTaskStack";
import type { TabIntent } from "./useTaskTab";

export interface OpenTaskOptions {
  tab?: string;
  tabIntent?: TabIntent;
  replaceStack?: boolean;
}

type OpenArguments = [uuid: string, title?: string, layout?: LayoutMode, readOnly?: boolean, options?: OpenTaskOptions];

interface OpeningSteps {
  layoutMode: LayoutMode;
  /** The enterprise the card's page is under. */
  enterprise: string | null;
  stackRef: RefObject<TaskStack>;
  applyStack: (next: TaskStack) => void;
  setAddress: SetTaskAddress;
  setTitles: Dispatch<SetStateAction<StackTitles>>;
  /** How the card about to be shown chooses its tab. */
  intend: (uuid: string, intent: TabIntent, tab?: string) => void;
  setReturnPath: (path: string) => void;
  setReadOnly: (readOnly: boolean) => void;
  resolveMeta: (uuid: string) => Promise<void>;
}

export function useTaskOpening(steps: OpeningSteps) {
  const { stackRef, applyStack, setAddress, setTitles, intend, setReturnPath, setReadOnly, resolveMeta } = steps;
  const navigate = useNavigate();
  const locationRef = useAsRef(useLocation());
  const environmentContext = useEnvironmentContext();
  const environmentRef = useAsRef(environmentContext);
  const layoutRef = useAsRef(steps.layoutMode);
  const enterpriseRef = useAsRef(steps.enterprise);
  const pendingOpen = useRef<OpenArguments | null>(null);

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
    [setReadOnly, environmentRef, locationRef, layoutRef, enterpriseRef, stackRef, applyStack, setAddress, setReturnPath, intend, setTitles, navigate, resolveMeta],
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

  return { openTask, loadTask, releaseTask };
}
