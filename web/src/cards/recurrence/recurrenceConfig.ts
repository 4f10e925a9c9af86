// A recurrence's settings as the dialog edits them (a draft, without ids), the one-line
// summary, and the configuration call that turns a card's recurrence on.

import type { TFunction } from "i18next";
import { apiClient } from "../../core/http/clients";

export type RecurrenceFrequency = "daily" | "weekly" | "monthly" | "yearly";

export const FREQUENCIES: readonly RecurrenceFrequency[] = ["daily", "weekly", "monthly", "yearly"];

export interface RecurrenceDraft {
  frequency: RecurrenceFrequency;
  interval: number;
  quantity: number;
  time: string;
  /** Weekly: 0 Sunday … 6 Saturday, ascending. */
  week_days?: number[];
  /** Monthly: "1" to "31". */
  mouth_day?: string;
  start_date?: string;
  end_date?: string;
}

export const DEFAULT_DRAFT: RecurrenceDraft = { frequency: "weekly", interval: 1, quantity: 1, time: "09:00", week_days: [1], mouth_day: "1" };

const MAX_QUANTITY = 50;
const WEEKDAY_KEYS = ["weekday_sunday", "weekday_monday", "weekday_tuesday", "weekday_wednesday", "weekday_thursday", "weekday_friday", "weekday_saturday"];
const WEEKDAY_SHORT = ["Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"];

/** A whole number in [min, max]; anything else becomes `min`. */
export function clampedCount(value: unknown, min: number, max = Number.MAX_SAFE_INTEGER): number {
  const number = Math.floor(Number(value));
  return Number.isFinite(number) && number >= min ? Math.min(number, max) : min;
}

const dayText = (value: unknown) => (typeof value === "string" && value.length >= 10 ? value.slice(0, 10) : undefined);

/** The fields as the dialog shows them: counts at least 1, a five-character time, a non-empty day list. */
export function cleanedDraft(value: Partial<RecurrenceDraft> | null | undefined): RecurrenceDraft {
  if (!value?.frequency || !FREQUENCIES.includes(value.frequency)) return { ...DEFAULT_DRAFT };
  const days = Array.isArray(value.week_days) && value.week_days.length > 0 ? [...value.week_days].sort((a, b) => a - b) : [1];
  const time = typeof value.time === "string" && value.time.length >= 5 ? value.time.slice(0, 5) : "09:00";
  return {
    frequency: value.frequency,
    interval: clampedCount(value.interval, 1),
    quantity: clampedCount(value.quantity, 1, MAX_QUANTITY),
    time,
    week_days: days,
    mouth_day: value.mouth_day ? String(value.mouth_day) : "1",
    start_date: dayText(value.start_date),
    end_date: dayText(value.end_date),
  };
}

/** What Save hands over: the day list only for weekly, the day of month only for monthly, dates when set. */
export function draftValue(draft: RecurrenceDraft): RecurrenceDraft {
  const { week_days: weekDays, mouth_day: mouthDay, start_date: start, end_date: end, ...fields } = draft;
  return {
    ...fields,
    ...(draft.frequency === "weekly" ? { week_days: weekDays ?? [] } : {}),
    ...(draft.frequency === "monthly" ? { mouth_day: mouthDay ?? "1" } : {}),
    ...(start ? { start_date: start } : {}),
    ...(end ? { end_date: end } : {}),
  };
}

const BASES: Record<RecurrenceFrequency, [key: string, many: string, one: string]> = {
  daily: ["recurrence_every_n_days", "A cada {{count}} dias", "Diariamente"],
  weekly: ["recurrence_every_n_weeks", "A cada {{count}} semanas", "Semanalmente"],
  monthly: ["recurrence_every_n_months", "A cada {{count}} meses", "Mensalmente"],
  yearly: ["recurrence_every_n_years", "A cada {{count}} anos", "Anualmente"],
};

export function frequencyLabel(frequency: RecurrenceFrequency, t: TFunction): string {
  return t(`recurrence_${frequency}`, BASES[frequency][2]);
}

export const weekdayShort = (day: number, t: TFunction) => (WEEKDAY_KEYS[day] ? t(`${WEEKDAY_KEYS[day]}_short`, WEEKDAY_SHORT[day]) : String(day));

/** The one-line summary, e.g. "Semanalmente (Seg, Qua) às 09:00 · 3 cards"; empty without a frequency. */
export function recurrenceSummary(config: Partial<RecurrenceDraft> | null | undefined, t: TFunction): string {
  const frequency = config?.frequency;
  if (!frequency) return "";
  const known = FREQUENCIES.includes(frequency) ? frequency : "yearly";
  const interval = clampedCount(config.interval, 1);
  const [key, many] = BASES[known];
  let text = interval > 1 ? t(key, many, { count: interval }) : frequencyLabel(known, t);
  if (known === "weekly" && config.week_days?.length) text += ` (${[...config.week_days].sort((a, b) => a - b).map((day) => weekdayShort(day, t)).join(", ")})`;
  if (known === "monthly" && config.mouth_day) text += ` ${t("recurrence_on_day", "no dia {{day}}", { day: config.mouth_day })}`;
  if (config.time) text += ` ${t("recurrence_at", "às")} ${config.time}`;
  const quantity = clampedCount(config.quantity, 1);
  if (quantity > 1) text += ` · ${quantity}${t("recurrence_qty_cards", " cards")}`;
  return text;
}

export interface RecurrenceTarget {
  cardId: number;
  environmentId?: number | null;
  pipelineId?: number | null;
}

const userTimeZone = () => Intl.DateTimeFormat().resolvedOptions().timeZone || "America/Sao_Paulo";

/** PUT /card/recurrent/config for a card with the draft's fields; environment and column when known. */
export async function configureCardRecurrence(draft: RecurrenceDraft, target: RecurrenceTarget, timeZone = userTimeZone()): Promise<unknown> {
  const body = {
    card_type: "card",
    card_id: target.cardId,
    ...draftValue(draft),
    ...(target.environmentId ? { environment_id: target.environmentId } : {}),
    ...(target.pipelineId ? { pipeline_id: target.pipelineId } : {}),
    time_zone: timeZone,
  };
  // Sent directly, not queued: the recurrence is no card operation of the queue; its callers wait for the answer.
  return (await apiClient.put("/card/recurrent/config", body)).data;
}
