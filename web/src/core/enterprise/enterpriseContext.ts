// The tab's selected enterprise, as the enterprise context provider shares it, with the
// operations that change it. The provider lives in enterprise/EnterpriseContextProvider.

import { createContext, useContext } from "react";

export interface Enterprise {
  id: number;
  uuid: string;
  name?: string;
  plan?: unknown;
  color?: string | null;
  color_icon_enterprise?: { color?: string | null; letter?: string | null } | null;
  profile_photo_path?: string | null;
  photo?: string | null;
  [field: string]: unknown;
}

/** What the switch splash shows of an enterprise. */
export interface EnterpriseGlance {
  name: string;
  photo: string | null;
  letter: string;
  color: string;
}

export interface EnterpriseSwitchSplash {
  from: EnterpriseGlance;
  to: EnterpriseGlance;
}

/** One member of the enterprise's presence snapshot. */
export interface OnlineUser {
  /** The member's user id. */
  id: number;
  /** Always empty: the snapshot carries no names. */
  name: string;
  status: string | null;
  away_type: string | null;
}

export interface EnterpriseContextValue {
  enterprise: Enterprise | null;
  isEnterpriseLoading: boolean;
  setIsEnterpriseLoading: (loading: boolean) => void;
  /** State only: nothing is stored. */
  setEnterprise: (enterprise: Enterprise | null) => void;
  applyEnterpriseState: (enterprise: Enterprise) => void;
  updateEnterpriseContext: (fields: Partial<Enterprise>) => void;
  handleEnterpriseChange: (enterprise: Enterprise | null) => Promise<void>;
  refreshEnterprise: () => Promise<void>;
  isManualEnterpriseSwitching: boolean;
  setIsManualEnterpriseSwitching: (switching: boolean) => void;
  beginManualEnterpriseSwitch: (uuid: string) => void;
  triggerEnterpriseSwitchSplash: (enterprises: { from: Enterprise; to: Enterprise }) => void;
  switchSplash: EnterpriseSwitchSplash | null;
  isLimitFull: boolean;
  setIsLimitFull: (full: boolean) => void;
  onlineUsers: OnlineUser[];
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
