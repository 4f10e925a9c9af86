// Keeps the wizard's answers, written to session storage on every change, and follows
// the current enterprise: another enterprise than the wizard's starts the answers afresh.

import { useCallback, useEffect, useMemo, useState, type ReactNode } from "react";
import type { Invitation } from "../../core/enterprise/invitationRules";
import { useEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { useAuth } from "../../core/session/AuthProvider";
import { readSession, removeSession } from "../../kit/storage";
import type { AutoAcceptedConnection } from "./onboardingApi";
import {
  ANSWERS_KEY,
  defaultAnswers,
  dropAnswers,
  loadAnswers,
  PENDING_PLAN_KEY_PREFIX,
  storeAnswers,
  type EnvironmentStageAnswer,
  type OnboardingAnswers,
} from "./onboardingAnswers";
import { OnboardingContext, type OnboardingContextValue } from "./onboardingContext";

type Change = (answers: OnboardingAnswers) => OnboardingAnswers;

interface Kept {
  answers: OnboardingAnswers;
  /** False once reset: the stored key is removed instead of written. */
  keep: boolean;
  /** The enterprise whose pending plan is to be forgotten. */
  forgetPlanOf: string | null;
}

interface Followed {
  uuid: string | null;
  name: string;
  picture: string | null;
  phone: string;
}

/** The answers after the current enterprise and the user: another enterprise starts them afresh; empty fields are filled. */
export function followEnterprise(answers: OnboardingAnswers, { uuid, name, picture, phone }: Followed): { answers: OnboardingAnswers; resetFrom: string | null } {
  let next = answers;
  let resetFrom: string | null = null;
  if (uuid && uuid !== answers.enterprise.uuid) {
    resetFrom = answers.enterprise.uuid ?? null;
    const base = resetFrom ? defaultAnswers() : answers;
    next = { ...base, enterprise: { ...base.enterprise, uuid } };
  }
  if (name && !next.enterprise.name) next = { ...next, enterprise: { ...next.enterprise, name, avatarPreview: next.enterprise.avatarPreview ?? picture } };
  if (phone && !next.phone) next = { ...next, phone };
  return { answers: next, resetFrom };
}

export function OnboardingProvider({ children }: { children: ReactNode }) {
  const { enterprise } = useEnterpriseContext();
  const { user } = useAuth();
  const [kept, setKept] = useState<Kept>(() => ({ answers: loadAnswers(), keep: readSession(ANSWERS_KEY) !== null, forgetPlanOf: null }));
  const [avatarFile, setEnterpriseAvatarFile] = useState<File | null>(null);
  const [pendingConnection, setPendingConnection] = useState<AutoAcceptedConnection | null>(null);
  const answers = kept.answers;

  const followed: Followed = {
    uuid: enterprise?.uuid ?? null,
    name: enterprise?.name ?? "",
    picture: enterprise?.profile_photo_path ?? enterprise?.photo ?? null,
    phone: typeof user?.phone === "string" ? user.phone : "",
  };
  const followKey = JSON.stringify(followed);
  const [lastFollowed, setLastFollowed] = useState<string | null>(null);
  if (lastFollowed !== followKey) {
    setLastFollowed(followKey);
    const result = followEnterprise(answers, followed);
    if (result.answers !== answers) setKept({ answers: result.answers, keep: true, forgetPlanOf: result.resetFrom });
    if (result.resetFrom) setEnterpriseAvatarFile(null);
  }

  useEffect(() => {
    if (kept.forgetPlanOf) removeSession(PENDING_PLAN_KEY_PREFIX + kept.forgetPlanOf);
    if (kept.keep) storeAnswers(kept.answers);
    else dropAnswers();
  }, [kept]);

  const update = useCallback((change: Change) => {
    setKept((current) => ({ answers: change(current.answers), keep: true, forgetPlanOf: null }));
  }, []);

  const reset = useCallback(() => {
    setKept({ answers: defaultAnswers(), keep: false, forgetPlanOf: null });
    setEnterpriseAvatarFile(null);
  }, []);

  const actions = useMemo(() => {
    const set = <K extends keyof OnboardingAnswers>(field: K) => (value: OnboardingAnswers[K]) => update((current) => ({ ...current, [field]: value }));
    const setEnterprise = (fields: Partial<OnboardingAnswers["enterprise"]>) =>
      update((current) => ({ ...current, enterprise: { ...current.enterprise, ...fields } }));
    const setEnvironment = (fields: Partial<OnboardingAnswers["firstEnvironment"]>) =>
      update((current) => ({ ...current, firstEnvironment: { ...current.firstEnvironment, ...fields } }));
    const addInvite = (invite: Invitation) =>
      update((current) =>
        current.invites.some((listed) => listed.email.toLowerCase() === invite.email.toLowerCase())
          ? current
          : { ...current, invites: [...current.invites, { email: invite.email, role: invite.role }] },
      );
    const markInvitesSent = (emails: readonly string[]) =>
      update((current) => ({
        ...current,
        invites: current.invites.map((invite) => (emails.includes(invite.email) ? { ...invite, sent: true } : invite)),
      }));
    return {
      setUsageType: set("usageType"),
      setPhone: set("phone"),
      setPhoneVerified: set("phoneVerified"),
      setEnterpriseUuid: (uuid: string) => setEnterprise({ uuid }),
      setEnterpriseName: (name: string) => setEnterprise({ name }),
      setEnterpriseAvatarPreview: (avatarPreview: string | null) => setEnterprise({ avatarPreview }),
      setEnterpriseAvatarFile,
      addInvite,
      removeInvite: (email: string) => update((current) => ({ ...current, invites: current.invites.filter((invite) => invite.email !== email) })),
      markInvitesSent,
      setFirstEnvironmentName: (name: string) => setEnvironment({ name }),
      setFirstEnvironmentEmoji: (emoji: string) => setEnvironment({ emoji }),
      setFirstEnvironmentColor: (color: string) => setEnvironment({ color }),
      setFirstEnvironmentPipelines: (pipelines: EnvironmentStageAnswer[]) => setEnvironment({ pipelines }),
      setPendingConnection,
      complete: () => update((current) => ({ ...current, completedAt: new Date().toISOString() })),
      reset,
    };
  }, [update, reset]);

  const value = useMemo<OnboardingContextValue>(
    () => ({ ...answers, isCompleted: answers.completedAt !== null, avatarFile, pendingConnection, ...actions }),
    [answers, avatarFile, pendingConnection, actions],
  );

  return <OnboardingContext.Provider value={value}>{children}</OnboardingContext.Provider>;
}
