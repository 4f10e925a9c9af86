// The plan whose checkout was started, kept per enterprise for the tab's session.

import { readSession, removeSession, writeSession } from "../../../../kit/storage";
import { PENDING_PLAN_KEY_PREFIX } from "../../onboardingAnswers";

const keyOf = (enterpriseUuid: string) => `${PENDING_PLAN_KEY_PREFIX}${enterpriseUuid}`;

export function readPendingPlan(enterpriseUuid: string): number | null {
  const id = Number(readSession(keyOf(enterpriseUuid)) ?? Number.NaN);
  return Number.isInteger(id) ? id : null;
}

export const storePendingPlan = (enterpriseUuid: string, planId: number) => writeSession(keyOf(enterpriseUuid), String(planId));
export const forgetPendingPlan = (enterpriseUuid: string) => removeSession(keyOf(enterpriseUuid));
