// Sends a signed-in user whose onboarding the server reports unfinished to the wizard,
// outside the enterprises page and while no celebration is due; a status that is still
// loading, has failed or cannot be asked for offline never redirects. It also hosts the
// completion dialog.

import { onlineManager } from "@tanstack/react-query";
import { useSyncExternalStore } from "react";
import { Navigate, Outlet, useLocation } from "react-router";
import { useAuth } from "../../core/session/AuthProvider";
import { useCelebrationDue } from "./celebration";
import { CompletionDialog } from "./CompletionDialog";
import { useOnboardingStatus } from "./onboardingQueries";

const useIsOnline = () => useSyncExternalStore((listener) => onlineManager.subscribe(listener), () => onlineManager.isOnline());

export function OnboardingGuard() {
  const { isAuthenticated } = useAuth();
  const isOnline = useIsOnline();
  const { pathname } = useLocation();
  const status = useOnboardingStatus();
  const celebrating = useCelebrationDue();

  const unfinished = status.isSuccess && status.data.is_completed === false;
  if (isAuthenticated && isOnline && unfinished && !pathname.startsWith("/manage-enterprises") && !celebrating) {
    return <Navigate to="/onboarding" replace />;
  }
  return (
    <>
      <Outlet />
      <CompletionDialog />
    </>
  );
}
