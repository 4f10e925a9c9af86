import { createContext, useContext } from "react";
import type { Environment } from "./environment";

export type EnvironmentUpdate = Environment | null | ((current: Environment | null) => Environment | null);

export interface EnvironmentContextValue {
  environment: Environment | null;
  isRouteEnvironmentResolving: boolean;
  isDirty: boolean;
  setIsDirty: (dirty: boolean) => void;
  isChatOpen: boolean;
  setChatOpen: (open: boolean) => void;
  setEnvironment: (update: EnvironmentUpdate) => void;
  handleEnvironmentChange: (environment: Environment) => Promise<void>;
  refreshEnvironment: () => Promise<void>;
  updateFieldVisibility: (field: string, viewOption: string, level?: string) => void;
  getLevelFieldVisibility: (field: string, level?: string | null) => string | undefined;
}

export const EnvironmentContext = createContext<EnvironmentContextValue | null>(null);

export function useEnvironmentContext(): EnvironmentContextValue {
  const value = useContext(EnvironmentContext);
  if (!value) throw new Error("useEnvironmentContext must be used within an EnvironmentProvider");
  return value;
}
