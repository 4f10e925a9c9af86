// The onboarding service of the API server: the workspace, the invitations, the first
// environment, the status, the completion and the plans. Every failure is normalised to
// an `OnboardingFailure`.

import type { Enterprise } from "../../core/enterprise/enterpriseContext";
import { apiClient } from "../../core/http/clients";
import { readHttpFailure } from "../../core/http/httpFailure";
import type { Invitation } from "../../core/enterprise/invitationRules";

/** A status field of a step: "completed", "ignore" or another value. */
export type StepState = "completed" | "ignore" | (string & {});

export interface OnboardingStatus {
  is_completed?: boolean;
  onboarding?: { stage?: string | null } | null;
  next_stage?: string | null;
  completed?: string | null;
  update_enterprise?: StepState | null;
  invite_member?: StepState | null;
  create_environment?: StepState | null;
  plan?: StepState | null;
  selected_plan_slug?: string | null;
}

export interface OnboardingFailure {
  status: number;
  message: string;
  /** The answer's `requires_plan`, when it has one (the completion's failures only). */
  requires_plan?: boolean;
}

export interface AutoAcceptedConnection {
  partner_enterprise?: { name?: string } | null;
  chat_uuid?: string | null;
}

export interface EnterpriseUpdateAnswer {
  enterprise?: Enterprise | null;
  auto_accepted_connection?: AutoAcceptedConnection | null;
}

export interface EnvironmentStage {
  name: string;
  sort: number;
  photo?: string;
  color?: string;
}

export interface EnvironmentBody {
  name: string;
  color: string;
  photo?: string;
  pipelines: EnvironmentStage[];
}

export interface CompletionAnswer {
  requires_plan?: boolean;
  legacy_plan_auto_assigned?: boolean;
}

export interface OnboardingPlan {
  id: number;
  name: string;
  slug?: string;
  info?: {
    slug?: string;
    pricing?: Record<string, { monthly?: number; yearly?: number } | undefined>;
    limits?: { members?: number | null } | null;
  } | null;
  limits?: { members?: number | null } | null;
}

export interface OnboardingPlans {
  plans: OnboardingPlan[];
  selected_plan_id: number | null;
}

function failureOf(error: unknown, { ownMessageOnly = false, withPlan = false } = {}): OnboardingFailure {
  const failure = readHttpFailure(error);
  if (ownMessageOnly) {
    return { status: failure.status, message: error instanceof Error && error.message ? error.message : failure.message };
  }
  const normalised: OnboardingFailure = { status: failure.status, message: failure.message };
  if (withPlan && typeof failure.body?.requires_plan === "boolean") normalised.requires_plan = failure.body.requires_plan;
  return normalised;
}

async function normalised<T>(request: Promise<T>, options?: Parameters<typeof failureOf>[1]): Promise<T> {
  try {
    return await request;
  } catch (error) {
    throw failureOf(error, options);
  }
}

export function isOnboardingFailure(value: unknown): value is OnboardingFailure {
  return typeof value === "object" && value !== null && typeof (value as OnboardingFailure).status === "number";
}

export async function updateOnboardingEnterprise({ name, photo }: { name?: string; photo?: File | null }): Promise<EnterpriseUpdateAnswer> {
  const form = new FormData();
  if (name) form.append("name", name);
  if (photo) form.append("photo", photo);
  const { data } = await normalised(
    apiClient.put<EnterpriseUpdateAnswer>("/onboarding/enterprise", form, { headers: { "Content-Type": "multipart/form-data" } }),
  );
  return data ?? {};
}

export async function inviteOnboardingMembers(invites: readonly Invitation[]): Promise<void> {
  await normalised(apiClient.post("/onboarding/members/invite", { invites }));
}

export async function updateOnboardingEnvironment(body: EnvironmentBody): Promise<void> {
  await normalised(apiClient.put("/onboarding/environment", body));
}

export async function fetchOnboardingStatus(): Promise<OnboardingStatus> {
  const { data } = await normalised(apiClient.get<OnboardingStatus>("/onboarding/status"), { ownMessageOnly: true });
  return data ?? {};
}

export async function completeOnboarding(): Promise<CompletionAnswer> {
  const { data } = await normalised(apiClient.post<CompletionAnswer>("/onboarding/complete"), { withPlan: true });
  return data ?? {};
}

export async function fetchOnboardingPlans(): Promise<OnboardingPlans> {
  const { data } = await normalised(apiClient.get<{ data?: { plans?: unknown; selected_plan_id?: unknown } }>("/onboarding/plans"));
  const plans = Array.isArray(data?.data?.plans) ? (data.data.plans as OnboardingPlan[]) : [];
  const selected = data?.data?.selected_plan_id;
  return { plans, selected_plan_id: typeof selected === "number" ? selected : null };
}
