// The wizard's answers as session storage keeps them, read field by field: anything
// missing or malformed takes its default. Also the other keys the wizard keeps.

import { isInvitationAddress, isInvitationRole, type Invitation } from "../../core/enterprise/invitationRules";
import { readSessionJson, removeSession, writeSession } from "../../kit/storage";
import { isRecord } from "../../kit/isRecord";

export const ANSWERS_KEY = "onboarding_state";
export const CELEBRATE_KEY = "onboarding_celebrate";
export const COMPLETE_FAILURES_KEY = "onboarding_complete_failures";
export const PENDING_PLAN_KEY_PREFIX = "onboarding_pending_plan_id_";
export { SHOW_WELCOME_ONBOARDING_KEY } from "../signUp/registration";

export type UsageType = "individual" | "business";

export interface EnvironmentStageAnswer {
  name: string;
  color: string;
  emoji: string;
}

/** An invitation as listed in the wizard; `sent` once the server accepted it. */
export interface InvitationAnswer extends Invitation {
  sent?: boolean;
}

export interface OnboardingAnswers {
  usageType: UsageType | null;
  phone: string;
  phoneVerified: boolean;
  enterprise: { name: string; avatarPreview: string | null; uuid?: string };
  invites: InvitationAnswer[];
  firstEnvironment: { name: string; emoji: string; color: string; pipelines: EnvironmentStageAnswer[] };
  completedAt: string | null;
}

export const DEFAULT_ENVIRONMENT_COLOUR = "azul";

export function defaultAnswers(): OnboardingAnswers {
  return {
    usageType: null,
    phone: "",
    phoneVerified: false,
    enterprise: { name: "", avatarPreview: null },
    invites: [],
    firstEnvironment: { name: "", emoji: "", color: DEFAULT_ENVIRONMENT_COLOUR, pipelines: [] },
    completedAt: null,
  };
}

type Loose = Record<string, unknown>;

const record = (value: unknown): Loose => (isRecord(value) ? value : {});
const text = (value: unknown, fallback: string) => (typeof value === "string" ? value : fallback);
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

function readInvites(value: unknown): InvitationAnswer[] {
  return list(value).flatMap((item) => {
    const { email, role, sent } = record(item);
    if (typeof email !== "string" || !isInvitationAddress(email) || !isInvitationRole(role)) return [];
    return [sent === true ? { email, role, sent: true } : { email, role }];
  });
}

function readStages(value: unknown): EnvironmentStageAnswer[] {
  return list(value).flatMap((item) => {
    const stage = record(item);
    return typeof stage.name === "string" ? [{ name: stage.name, color: text(stage.color, DEFAULT_ENVIRONMENT_COLOUR), emoji: text(stage.emoji, "") }] : [];
  });
}

/** Answers from any stored value. */
export function readAnswers(value: unknown): OnboardingAnswers {
  const defaults = defaultAnswers();
  const stored = record(value);
  const enterprise = record(stored.enterprise);
  const environment = record(stored.firstEnvironment);
  const usage = stored.usageType;
  return {
    usageType: usage === "individual" || usage === "business" ? usage : null,
    phone: text(stored.phone, defaults.phone),
    phoneVerified: stored.phoneVerified === true,
    enterprise: {
      name: text(enterprise.name, ""),
      avatarPreview: typeof enterprise.avatarPreview === "string" ? enterprise.avatarPreview : null,
      ...(typeof enterprise.uuid === "string" && enterprise.uuid ? { uuid: enterprise.uuid } : {}),
    },
    invites: readInvites(stored.invites),
    firstEnvironment: {
      name: text(environment.name, ""),
      emoji: text(environment.emoji, ""),
      color: text(environment.color, DEFAULT_ENVIRONMENT_COLOUR),
      pipelines: readStages(environment.pipelines),
    },
    completedAt: typeof stored.completedAt === "string" ? stored.completedAt : null,
  };
}

export const loadAnswers = () => readAnswers(readSessionJson(ANSWERS_KEY));
export const storeAnswers = (answers: OnboardingAnswers) => writeSession(ANSWERS_KEY, JSON.stringify(answers));
export const dropAnswers = () => removeSession(ANSWERS_KEY);
