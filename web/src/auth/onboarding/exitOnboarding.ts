// The window event that leaves the wizard for the enterprises page, from anywhere in it.

import { useEffect } from "react";
import { useNavigate } from "react-router";
import { forgetCompletion } from "./celebration";

export const EXIT_ONBOARDING_EVENT = "oxel:exit-onboarding";

export function exitOnboarding(): void {
  window.dispatchEvent(new Event(EXIT_ONBOARDING_EVENT));
}

export function useExitOnboardingListener(): void {
  const navigate = useNavigate();
  useEffect(() => {
    const leave = () => {
      forgetCompletion();
      void navigate("/manage-enterprises");
    };
    window.addEventListener(EXIT_ONBOARDING_EVENT, leave);
    return () => window.removeEventListener(EXIT_ONBOARDING_EVENT, leave);
  }, [navigate]);
}
