// Application-wide reactions to the server's plan answers on failed requests.

import { isAxiosError, type AxiosError } from "axios";
import { navigateTo } from "../navigation";
import { planLimitDialog, type PlanLimitError } from "../planLimitDialog";
import { isRecord } from "../../kit/isRecord";

const PLAN_LIMIT_CODE = "PLAN_LIMIT_REACHED";
const PLAN_LIMIT_FALLBACK = "Limite do plano atingido.";
const PLAN_STEP = "/onboarding/plan";

type Body = Record<string, unknown>;

function asBody(value: unknown): Body | null {
  return isRecord(value) ? value : null;
}

function nonEmptyText(value: unknown): string | null {
  return typeof value === "string" && value.trim() ? value : null;
}

/** Whether a failure is the plan-limit answer: a 403 whose body has, under `data`, the code PLAN_LIMIT_REACHED. */
export function isPlanLimitAnswer(error: unknown): boolean {
  if (!isAxiosError(error) || error.response?.status !== 403) return false;
  return asBody(asBody(error.response.data)?.data)?.code === PLAN_LIMIT_CODE;
}

/** The plan-limit answer opens the plan-limit dialog. */
export function openPlanLimitDialogOnLimit(error: AxiosError): void {
  if (!isPlanLimitAnswer(error)) return;
  const body = asBody(error.response?.data) as Body;
  const data = asBody(body.data) as Body;

  planLimitDialog.open({
    message: nonEmptyText(data.message) ?? nonEmptyText(body.message) ?? PLAN_LIMIT_FALLBACK,
    errors: Array.isArray(data.errors) ? (data.errors as PlanLimitError[]) : [],
    code: PLAN_LIMIT_CODE,
    plan: data.plan ?? undefined,
  });
}

function saysRequiresPlan(body: Body | null): boolean {
  return body?.requires_plan === true || asBody(body?.data)?.requires_plan === true;
}

function isUnderOnboarding(): boolean {
  const path = window.location.pathname;
  return path === "/onboarding" || path.startsWith("/onboarding/");
}

/**
 * An answer that says `requires_plan` sends the user to the plan step of onboarding,
 * unless the user is there already or the request is the onboarding completion,
 * whose plan answers its own dialog handles.
 */
export function redirectWhenPlanRequired(error: AxiosError, requestPath: string): void {
  if (!error.response || !saysRequiresPlan(asBody(error.response.data))) return;
  const isCompletion =
    error.config?.method?.toUpperCase() === "POST" && /\/onboarding\/complete\/?$/.test(requestPath);
  if (isCompletion || isUnderOnboarding()) return;
  navigateTo(PLAN_STEP);
}
