// Opening a notification's route, switching enterprise on the way, and, inside the shell,
// the clicks on the program's notifications.

import { useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useCallback, useEffect } from "react";
import { useNavigate } from "react-router";
import { useAsRef } from "../../../kit/hooks/useAsRef";
import { useOptionalEnterpriseContext, type Enterprise } from "../../enterprise/enterpriseContext";
import { userEnterprisesQuery } from "../../enterprise/enterpriseQueries";
import { sanitizeRoute } from "../../internalRoutes";
import { useAuth } from "../../session/AuthProvider";
import { isDesktopShell } from "../../shell/bridge";
import { listenProgramEvent } from "../../shell/programCommands";
import { focusWindow, showWindow, unminimizeWindow } from "../../shell/window";
import { isUuid } from "../../uuid";

export const CLOSE_TASK_DETAILS_EVENT = "oxel:close-task-details";

const ENTERPRISE_ROUTE = /^\/c\/([^/?#]+)/;

function enterpriseUuidOf(route: string): string | null {
  const uuid = ENTERPRISE_ROUTE.exec(route)?.[1];
  return isUuid(uuid) ? uuid : null;
}

async function findUserEnterprise(queryClient: QueryClient, userId: number | undefined, uuid: string): Promise<Enterprise | null> {
  if (userId === undefined) return null;
  try {
    const memberships = await queryClient.ensureQueryData(userEnterprisesQuery(userId));
    return memberships.find((membership) => membership.enterprise?.uuid === uuid)?.enterprise ?? null;
  } catch {
    return null;
  }
}

/** A stable function that opens a notification's route; a route that is not the application's does nothing. */
export function useOpenNotificationRoute(): (route: string | null | undefined) => Promise<void> {
  const navigate = useAsRef(useNavigate());
  const enterpriseContext = useAsRef(useOptionalEnterpriseContext());
  const userId = useAsRef(useAuth().user?.id);
  const queryClient = useQueryClient();

  return useCallback(
    async (given) => {
      const route = sanitizeRoute(given);
      if (!route) return;
      window.dispatchEvent(new Event(CLOSE_TASK_DETAILS_EVENT));
      const uuid = enterpriseUuidOf(route);
      const current = enterpriseContext.current?.enterprise;
      if (uuid && current && current.uuid !== uuid) {
        const target = await findUserEnterprise(queryClient, userId.current, uuid);
        if (target) enterpriseContext.current?.triggerEnterpriseSwitchSplash({ from: current, to: target });
      }
      navigate.current(route);
    },
    [enterpriseContext, navigate, queryClient, userId],
  );
}

// Each step waits for the one before; a failing step skips the rest.
async function bringWindowForward(): Promise<void> {
  try {
    await unminimizeWindow();
    await showWindow();
    await focusWindow();
  } catch (error) {
    console.error("[ChatNotif] Erro ao focar janela:", error);
  }
}

/** Inside the shell: a click on one of the program's notifications brings the window forward and opens its route. */
export function useNotificationClickRouting(): void {
  const openRoute = useAsRef(useOpenNotificationRoute());
  useEffect(() => {
    if (!isDesktopShell()) return;
    let queue = Promise.resolve();
    let stop: (() => void) | null = null;
    let mounted = true;
    try {
      stop = listenProgramEvent("chat-notification-clicked", (route) => {
        if (typeof route !== "string" || !route) return;
        queue = queue.then(async () => {
          if (!mounted) return;
          await bringWindowForward();
          await openRoute.current(route);
        });
      });
    } catch (error) {
      console.error("[ChatNotif] Erro ao registrar listener:", error);
    }
    return () => {
      mounted = false;
      stop?.();
    };
  }, [openRoute]);
}
