// The tab's selected enterprise, as the enterprise context provider shares it. The
// provider and the context's operations come with the current-enterprise module; the
// parts of the page that only read the selection use these hooks.

import { createContext, useContext } from "react";

export interface Enterprise {
  id: number;
  uuid: string;
  name?: string;
  [field: string]: unknown;
}

export interface EnterpriseContextValue {
  enterprise: Enterprise | null;
  isEnterpriseLoading: boolean;
}

export const EnterpriseContext = createContext<EnterpriseContextValue | null>(null);

export function useEnterpriseContext(): EnterpriseContextValue {
  const value = useContext(EnterpriseContext);
  if (!value) throw new Error("useEnterpriseContext deve ser usado dentro de EnterpriseProvider");
  return value;
}

/** The same, answering null outside the provider instead of throwing. */
export function useOptionalEnterpriseContext(): EnterpriseContextValue | null {
  return useContext(EnterpriseContext);
}
