// The wizard's answers as the onboarding provider shares them, with their setters.

import { createContext, useContext } from "react";
import type { Invitation } from "../../core/enterprise/invitationRules";
import type { AutoAcceptedConnection } from "./onboardingApi";
import type { EnvironmentStageAnswer, OnboardingAnswers, UsageType } from "./onboardingAnswers";

export interface OnboardingContextValue extends OnboardingAnswers {
  isCompleted: boolean;
  /** The chosen picture, kept in memory only. */
  avatarFile: File | null;
  /** The company connection the server accepted on the workspace update, until the wizard ends. */
  pendingConnection: AutoAcceptedConnection | null;
  setUsageType: (usage: UsageType) => void;
  setPhone: (phone: string) => void;
  setPhoneVerified: (verified: boolean) => void;
  setEnterpriseUuid: (uuid: string) => void;
  setEnterpriseName: (name: string) => void;
  setEnterpriseAvatarPreview: (preview: string | null) => void;
  setEnterpriseAvatarFile: (file: File | null) => void;
  /** Ignores an address already listed. */
  addInvite: (invite: Invitation) => void;
  removeInvite: (email: string) => void;
  /** Marks the listed addresses as accepted by the server. */
  markInvitesSent: (emails: readonly string[]) => void;
  setFirstEnvironmentName: (name: string) => void;
  setFirstEnvironmentEmoji: (emoji: string) => void;
  setFirstEnvironmentColor: (color: string) => void;
  setFirstEnvironmentPipelines: (pipelines: EnvironmentStageAnswer[]) => void;
  setPendingConnection: (connection: AutoAcceptedConnection | null) => void;
  complete: () => void;
  reset: () => void;
}

export const OnboardingContext = createContext<OnboardingContextValue | null>(null);

export function useOnboardingContext(): OnboardingContextValue {
  const value = useContext(OnboardingContext);
  if (!value) throw new Error("useOnboardingContext must be used within an OnboardingProvider");
  return value;
}
