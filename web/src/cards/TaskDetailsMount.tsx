// Where the task details open beside the page: the dialog and the side sheet, each shown
// while its layout is the active one, loaded once a card has been opened in this page's
// life. The card's page ("full") is a route instead. Signed in, the task-details modules
// are loaded ahead at an idle moment.

import { lazy, Suspense, useEffect } from "react";
import { useLocation } from "react-router";
import { useEnvironmentContext } from "../core/currentEnvironment/environmentContext";
import { useAuth } from "../core/session/AuthProvider";
import { useTaskDetails } from "./TaskDetailsProvider";
import { isTaskPagePath } from "./taskDetails/taskPaths";
import { warmUpAllowed, warmUpTaskDetails, whenIdle } from "./taskDetails/taskDetailsWarmUp";
import { useHasBeenTrue } from "../kit/hooks/useHasBeenTrue";

const loadTaskDetailsDialog = () => import("./taskDetails/TaskDetailsDialog");
const loadTaskDetailsSheet = () => import("./taskDetails/TaskDetailsSheet");
const TaskDetailsDialog = lazy(async () => ({ default: (await loadTaskDetailsDialog()).TaskDetailsDialog }));
const TaskDetailsSheet = lazy(async () => ({ default: (await loadTaskDetailsSheet()).TaskDetailsSheet }));

function useWarmUp(signedIn: boolean): void {
  useEffect(() => {
    if (!signedIn || !warmUpAllowed(navigator as Navigator & { connection?: { saveData?: boolean; effectiveType?: string } })) return;
    return whenIdle(() => void warmUpTaskDetails(loadTaskDetailsDialog, [loadTaskDetailsSheet]));
  }, [signedIn]);
}

export function TaskDetailsMount() {
  const { isAuthenticated } = useAuth();
  const { isRouteEnvironmentResolving } = useEnvironmentContext();
  const { layoutMode, isOpen } = useTaskDetails();
  const { pathname } = useLocation();
  const openedOnce = useHasBeenTrue(isOpen);
  useWarmUp(isAuthenticated);

  if (!isAuthenticated || isRouteEnvironmentResolving || layoutMode === "full" || isTaskPagePath(pathname) || !openedOnce) return null;
  return (
    <Suspense fallback={null}>
      <TaskDetailsDialog active={layoutMode === "modal"} />
      <TaskDetailsSheet active={layoutMode === "sidebar"} />
    </Suspense>
  );
}
