// The plan the tab last stored under `plan` (JSON), read once when the provider mounts.

import { createContext, useContext, useMemo, useState, type ReactNode } from "react";
import { readSessionJson } from "../kit/storage";

const PLAN_KEY = "plan";

export interface PlanState {
  plan: unknown;
}

const PlanContext = createContext<PlanState>({ plan: null });

export function PlanProvider({ children }: { children: ReactNode }) {
  const [plan] = useState<unknown>(() => readSessionJson(PLAN_KEY));
  const value = useMemo(() => ({ plan }), [plan]);
  return <PlanContext.Provider value={value}>{children}</PlanContext.Provider>;
}

export function usePlan(): PlanState {
  return useContext(PlanContext);
}
