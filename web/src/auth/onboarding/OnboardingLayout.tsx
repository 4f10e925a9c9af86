// "/onboarding": the wizard's frame. It keeps the address in step with the server's
// stage, shares the navigation with the steps, shows the rail and leaves the wizard once
// the server says it is completed.

import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { Outlet, useLocation, useNavigate } from "react-router";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { useUserEnterprises } from "../../core/enterprise/enterpriseQueries";
import { navigateToEnterpriseWhenReady } from "../../core/enterprise/navigateToEnterpriseWhenReady";
import { useAuth } from "../../core/session/AuthProvider";
import { PageSpinner } from "../../kit/feedback/skeletons";
import { readLocal, removeLocal } from "../../kit/storage";
import { toast } from "../../kit/toast";
import { useExitOnboardingListener } from "./exitOnboarding";
import type { OnboardingStatus } from "./onboardingApi";
import { SHOW_WELCOME_ONBOARDING_KEY } from "./onboardingAnswers";
import { useOnboardingContext } from "./onboardingContext";
import { OnboardingNavContext, type OnboardingNav } from "./onboardingNav";
import { OnboardingProvider } from "./OnboardingProvider";
import { useOnboardingStatus } from "./onboardingQueries";
import { OnboardingRail } from "./OnboardingRail";
import {
  activeSteps,
  canGoBackFrom,
  completedKeys,
  correctedStep,
  FIRST_STEP,
  laterStep,
  MIN_STEP,
  nextStep,
  placementOf,
  previousStep,
  stepByKey,
  stepByPath,
  type StepKey,
} from "./onboardingSteps";

const stepAddress = (key: StepKey) => `/onboarding/${stepByKey(key).path}`;

function addressStepOf(pathname: string): StepKey | null {
  const segment = pathname.replace(/^\/onboarding\/?/, "").split("/")[0];
  return stepByPath(segment)?.key ?? null;
}

/** Leaves the wizard once the server says it is done: to the accepted connection's chat, else into the enterprise. */
function useLeaveWhenCompleted(status: OnboardingStatus | undefined) {
  const navigate = useNavigate();
  const { enterprise } = useEnterpriseContext();
  const answers = useOnboardingContext();
  const left = useRef(false);

  useEffect(() => {
    if (!status?.is_completed || left.current) return;
    left.current = true;
    removeLocal(SHOW_WELCOME_ONBOARDING_KEY);
    const uuid = answers.enterprise.uuid ?? enterprise?.uuid;
    const connection = answers.pendingConnection;
    answers.setPendingConnection(null);
    if (connection?.chat_uuid && uuid) {
      const partner = connection.partner_enterprise?.name ?? "";
      toast.success(`Conexão com ${partner} estabelecida`);
      void navigate(`/c/${uuid}/chat/${connection.chat_uuid}/messages`, { replace: true });
    } else if (uuid) {
      void navigateToEnterpriseWhenReady(navigate, uuid);
    } else {
      void navigate("/", { replace: true });
    }
  }, [status, answers, enterprise?.uuid, navigate]);
}

function OnboardingFrame() {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const { user } = useAuth();
  const status = useOnboardingStatus();
  const enterprises = useUserEnterprises(user?.id);
  const addressStep = addressStepOf(pathname);
  const steps = useMemo(() => activeSteps(status.data), [status.data]);
  const [farthest, setFarthest] = useState<StepKey>(FIRST_STEP);
  const farthestRef = useRef<StepKey>(FIRST_STEP);
  const firstStatusSeen = useRef(false);
  const [isNavigating, setIsNavigating] = useState(false);
  const navigatingRef = useRef(false);

  useLeaveWhenCompleted(status.data);
  useExitOnboardingListener();

  const reach = useCallback((key: StepKey) => {
    farthestRef.current = laterStep(farthestRef.current, key);
    setFarthest(farthestRef.current);
  }, []);

  useEffect(() => {
    const data = status.data;
    if (!data || data.is_completed) return;
    const placement = placementOf(data, readLocal(SHOW_WELCOME_ONBOARDING_KEY) === "1");
    if (placement.stageStep !== FIRST_STEP) reach(placement.stageStep);
    const corrected = correctedStep(addressStep, placement, farthestRef.current, activeSteps(data), !firstStatusSeen.current);
    firstStatusSeen.current = true;
    if (corrected !== null && corrected !== addressStep) void navigate(stepAddress(corrected), { replace: true });
  }, [status.data, addressStep, navigate, reach]);

  useEffect(() => {
    if (addressStep !== null && addressStep !== FIRST_STEP) removeLocal(SHOW_WELCOME_ONBOARDING_KEY);
  }, [addressStep]);

  const currentStepKey = addressStep ?? FIRST_STEP;
  const goNext = useCallback(
    async (action?: () => Promise<unknown>) => {
      if (navigatingRef.current) return;
      navigatingRef.current = true;
      setIsNavigating(true);
      try {
        await action?.();
        const next = nextStep(steps, currentStepKey);
        if (next) {
          reach(next);
          void navigate(stepAddress(next));
        }
      } catch {
        // the step said what failed; it stays
      } finally {
        navigatingRef.current = false;
        setIsNavigating(false);
      }
    },
    [steps, currentStepKey, navigate, reach],
  );

  const previous = previousStep(steps, currentStepKey);
  const canGoBack = canGoBackFrom(currentStepKey) && previous !== null;
  const nav = useMemo<OnboardingNav>(
    () => ({
      activeSteps: steps,
      currentStepKey,
      completedKeys: completedKeys(status.data, farthest),
      minStepKey: MIN_STEP,
      goNext,
      goBack: () => {
        if (canGoBack && previous) void navigate(stepAddress(previous));
      },
      canGoBack,
      isLastStep: steps[steps.length - 1]?.key === currentStepKey,
      isNavigating,
    }),
    [steps, currentStepKey, status.data, farthest, goNext, canGoBack, previous, navigate, isNavigating],
  );

  if (addressStep === null && (status.isPending || enterprises.isPending || status.isSuccess)) {
    return (
      <div className="flex h-dvh w-full items-center justify-center">
        <PageSpinner />
      </div>
    );
  }

  return (
    <OnboardingNavContext.Provider value={nav}>
      <div className="flex h-dvh w-full bg-background">
        <OnboardingRail farthest={farthest} onSelect={(key) => void navigate(stepAddress(key))} />
        <main className="flex min-w-0 flex-1 flex-col overflow-y-auto">
          <Outlet />
        </main>
      </div>
    </OnboardingNavContext.Provider>
  );
}

export function OnboardingLayout() {
  return (
    <OnboardingProvider>
      <OnboardingFrame />
    </OnboardingProvider>
  );
}
