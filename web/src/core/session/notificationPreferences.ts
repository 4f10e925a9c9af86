// The user's notification preferences ("/user-preferences"): the record as the page
// reads it, with every missing or unusable field at its default.

import { apiClient } from "../http/clients";
import { isRecord } from "../../kit/isRecord";

export type NotificationLevel = "all" | "mentions" | "none";

export interface DoNotDisturb {
  enabled: boolean;
  /** "HH:mm", or "" when not set. */
  start: string;
  end: string;
  /** Week days, 0 (Sunday) to 6. */
  days: number[];
  timezone: string;
}

export interface NotificationPreferences {
  master_enabled: boolean;
  deliver_desktop: boolean;
  deliver_mobile: boolean;
  default_level: NotificationLevel;
  notify_whatsapp_leads: boolean;
  dnd: DoNotDisturb;
}

const ALL_DAYS = [0, 1, 2, 3, 4, 5, 6];
const FALLBACK_TIMEZONE = "America/Sao_Paulo";
const LEVELS: readonly string[] = ["all", "mentions", "none"];

type Fields = Record<string, unknown>;

function fieldsOf(value: unknown): Fields {
  return isRecord(value) ? value : {};
}

function browserTimezone(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || FALLBACK_TIMEZONE;
  } catch {
    return FALLBACK_TIMEZONE;
  }
}

/** true and 1 are on, false and 0 are off; anything else is the default. */
function flag(value: unknown, fallback: boolean): boolean {
  if (value === true || value === 1) return true;
  if (value === false || value === 0) return false;
  return fallback;
}

function text(value: unknown, fallback: string): string {
  return typeof value === "string" && value.trim() !== "" ? value : fallback;
}

function weekDays(value: unknown): number[] {
  if (!Array.isArray(value)) return [...ALL_DAYS];
  return value
    .filter((day) => typeof day === "number" || (typeof day === "string" && /^\d$/.test(day)))
    .map(Number)
    .filter((day) => Number.isInteger(day) && day >= 0 && day <= 6);
}

function doNotDisturb(value: unknown): DoNotDisturb {
  const fields = fieldsOf(value);
  const days = weekDays(fields.days);
  const start = text(fields.start, "");
  const end = text(fields.end, "");
  return {
    // Only a complete schedule is on: at least one day, a start and an end.
    enabled: flag(fields.enabled, false) && days.length > 0 && start !== "" && end !== "",
    start,
    end,
    days,
    timezone: text(fields.timezone, browserTimezone()),
  };
}

export function normaliseNotificationPreferences(value: unknown): NotificationPreferences {
  const fields = fieldsOf(value);
  const level = fields.default_level;
  return {
    master_enabled: flag(fields.master_enabled, true),
    deliver_desktop: flag(fields.deliver_desktop, true),
    deliver_mobile: flag(fields.deliver_mobile, true),
    default_level: typeof level === "string" && LEVELS.includes(level) ? (level as NotificationLevel) : "all",
    notify_whatsapp_leads: flag(fields.notify_whatsapp_leads, true),
    dnd: doNotDisturb(fields.dnd),
  };
}

export interface ChannelPreferencesPage {
  page?: number;
  perPage?: number;
}

export interface UserPreferencesAnswer {
  notifications: NotificationPreferences;
  /** The per-channel levels, as the server pages them (`data` and `meta`). */
  channels: unknown;
}

/** GET /user-preferences, with the notification record normalised. */
export async function fetchUserPreferences({ page, perPage }: ChannelPreferencesPage = {}): Promise<UserPreferencesAnswer> {
  const params: Record<string, number> = {};
  if (page !== undefined) params.channels_page = page;
  if (perPage !== undefined) params.channels_per_page = perPage;
  const answer = await apiClient.get<{ data?: { notifications?: unknown; channels?: unknown } }>("/user-preferences", {
    params,
  });
  const data = answer.data?.data;
  return { notifications: normaliseNotificationPreferences(data?.notifications), channels: data?.channels ?? null };
}

/** POST /user-preferences with the changed part of the notification record. */
export async function saveNotificationPreferences(notifications: Partial<NotificationPreferences>): Promise<void> {
  await apiClient.post("/user-preferences", { notifications });
}

/** POST /user-preferences/snooze-reminder. */
export async function snoozePreferencesReminder(): Promise<void> {
  await apiClient.post("/user-preferences/snooze-reminder", {});
}
