// The card the address's `task_id` names when it is not the one shown: shown alone in the
// side sheet or the dialog; in the "full" layout opened on its page instead, once the
// address's environment is known and selected, the stack going with the move.

import { useCallback, useEffect } from "react";
import { useLocation, useNavigate } from "react-router";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { useAsRef } from "../../kit/hooks/useAsRef";
import type { TaskStack } from "./taskStack";
import { boardReturnPath, environmentSegmentOf, isTaskPagePath, taskPagePath, type TaskPageState } from "./taskPaths";
import type { LayoutMode } from "./useTaskLayout";

interface AddressedSteps {
  taskId: string | null;
  layoutMode: LayoutMode;
  /** The current enterprise; the card's page waits for it. */
  enterpriseUuid: string | null;
  /** The card shown at the moment of the call. */
  shownUuid: () => string | undefined;
  /** Shows the card alone; `named` leaves the address alone. */
  showOnly: (uuid: string, named: boolean) => void;
  applyStack: (next: TaskStack) => void;
}

export function useAddressedTask({ taskId, layoutMode, enterpriseUuid, shownUuid, showOnly, applyStack }: AddressedSteps) {
  const navigate = useNavigate();
  const { pathname, search } = useLocation();
  const environmentContext = useEnvironmentContext();
  const layoutRef = useAsRef(layoutMode);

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
  const isResolving = environmentContext.isRouteEnvironmentResolving;
  const selectedEnvironmentUuid = environmentContext.environment?.uuid;
  useEffect(() => {
    if (!taskId || layoutMode !== "full" || isResolving || isTaskPagePath(pathname) || !enterpriseUuid) return;
    const addressed = environmentSegmentOf(pathname);
    if (addressed && addressed !== selectedEnvironmentUuid) return;
    // The address changed to a card of the "full" layout: the stack goes with the move to its page.
    openOnPage(taskPagePath(enterpriseUuid, taskId, addressed), boardReturnPath(pathname + search));
  }, [taskId, layoutMode, isResolving, pathname, search, enterpriseUuid, selectedEnvironmentUuid, openOnPage]);
}
