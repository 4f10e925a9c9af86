// The rules of the properties panel that need no screen: which rows show, the group
// counters, what a save sends, the phone's digits and how the panel writes dates.

import { format, isSameDay, isValid, parseISO, type Locale } from "date-fns";
import { parsePhoneNumberFromString } from "libphonenumber-js";
import type { Mention } from "../../chat/MentionTextarea";
import type { Card } from "../cardRecords";
import { hasTimeOfDay } from "../dueDates/dueDates";
import { isShownInDetails } from "../taskDetails/fieldVisibilityRows";
import type { CardUpdateVariables } from "./useUpdateCardMutation";

/** What the panel's boxes hold. */
export interface PanelBuffers {
  /** The card the boxes were filled for. */
  cardId: number;
  name: string;
  email: string;
  /** The phone box's value: "+" and digits, or empty. */
  phone: string;
  description: string;
  priority: string;
}

/** What one save adds to the boxes. */
export interface PanelChange {
  pipelineId?: number;
  dates?: { dueDate: string | null; dueEnd: string | null };
  mentions?: readonly Mention[];
}

export const MIN_PHONE_DIGITS = 10;
export const CARDS_PER_DAY_KEY = ["cards-per-day"] as const;

export const digitsOf = (text: string | null | undefined) => (text ?? "").replace(/\D/g, "");

/** The digits a user typed: the national number of an international value, else every digit. */
export function typedPhoneDigits(value: string): string {
  const digits = digitsOf(value);
  if (!digits) return "";
  const parsed = parsePhoneNumberFromString(`+${digits}`);
  return parsed?.nationalNumber ?? digits;
}

/** A phone leaves the box emptied or with at least 10 typed digits; anything between stays unsent. */
export const phoneSendable = (value: string) => {
  const typed = typedPhoneDigits(value).length;
  return typed === 0 || typed >= MIN_PHONE_DIGITS;
};

/** The card's phone as the phone box holds it. */
export const phoneBoxValue = (phone: string | null | undefined) => {
  const digits = digitsOf(phone);
  return digits ? `+${digits}` : "";
};

export const cardBuffers = (card: Card): PanelBuffers => ({
  cardId: card.id,
  name: card.title ?? "",
  email: card.email === undefined || card.email === null ? "" : String(card.email),
  phone: phoneBoxValue(card.phone as string | null | undefined),
  description: card.description ?? "",
  priority: card.priority ?? "",
});

/** The next priority: the one chosen, or "" when it is the current one. */
export const nextPriority = (current: string, chosen: string) => (current === chosen ? "" : chosen);

/**
 * The card update a save sends: `userId` and only what differs from the card; null when
 * nothing does. A phone of 1 to 9 typed digits is left out.
 */
export function panelSaveBody(card: Card, buffers: PanelBuffers, change: PanelChange, userId: number): CardUpdateVariables | null {
  const current = cardBuffers(card);
  const body: CardUpdateVariables = { userId };
  const name = buffers.cardId === card.id && buffers.name.trim() ? buffers.name : current.name;
  if (name !== current.name) body.title = name;
  if (buffers.email !== current.email) body.email = buffers.email;
  if (digitsOf(buffers.phone) !== digitsOf(current.phone) && phoneSendable(buffers.phone)) body.phone = digitsOf(buffers.phone);
  if (buffers.description !== current.description) body.description = buffers.description;
  if (buffers.priority !== current.priority) body.priority = buffers.priority;
  if (change.pipelineId !== undefined && change.pipelineId !== card.pipeline_id) body.pipelineId = change.pipelineId;
  if (change.mentions?.length && body.description !== undefined) body.mentions = [...new Set(change.mentions.map((mention) => mention.user_id))];
  if (change.dates) {
    const { dueDate, dueEnd } = change.dates;
    if (dueDate !== (card.due_start ?? null) || dueEnd !== (card.due_end ?? null)) {
      Object.assign(body, { dueDate, dueEnd, invalidateQueryKeys: [CARDS_PER_DAY_KEY] });
    }
  }
  return Object.keys(body).length > 1 ? body : null;
}

/** A row shows when its visibility is for the details, unless empty fields are hidden and it has no value. */
export const rowShown = (visibility: string, hideEmpty: boolean, filled: boolean) => isShownInDetails(visibility) && (!hideEmpty || filled);

/** "Campos padrões": the shown standard rows, plus environment and share. */
export const standardFieldsCount = (shown: Readonly<Record<"responsibles" | "email" | "phone" | "description", boolean>>) =>
  Object.values(shown).filter(Boolean).length + 2;

/** "Campos personalizados": the shown custom fields, plus the tags row. */
export const customFieldsCount = (customShown: number, tagsShown: boolean) => customShown + (tagsShown ? 1 : 0);

const SIX_DIGIT_FRACTION = /\.\d{6}Z$/;
const EMPTY_DATE = "—";

/** A record's date-time (ISO, or "dd/MM/yyyy"); six-digit fractions before "Z" are dropped first. */
export function readRecordDate(text: unknown): Date | null {
  if (typeof text !== "string" || !text.trim()) return null;
  const trimmed = text.trim().replace(SIX_DIGIT_FRACTION, "Z");
  const iso = parseISO(trimmed.replace(" ", "T"));
  if (isValid(iso)) return iso;
  const day = /^(\d{2})\/(\d{2})\/(\d{4})/.exec(trimmed);
  if (!day) return null;
  const date = new Date(Number(day[3]), Number(day[2]) - 1, Number(day[1]));
  return date.getDate() === Number(day[1]) && date.getMonth() === Number(day[2]) - 1 ? date : null;
}

/** The dates block's "dd MMM" in the page's language; "—" when unreadable. */
export function blockDate(text: unknown, locale: Locale): string {
  const date = readRecordDate(text);
  return date ? format(date, "dd MMM", { locale }) : EMPTY_DATE;
}

/** The due-date box: the start, and the end when it falls on another day; "dd/MM HH:mm" when the start has a time of day. */
export function dueBoxText(start: Date | null, end: Date | null): string {
  if (!start) return EMPTY_DATE;
  const pattern = hasTimeOfDay(start) ? "dd/MM HH:mm" : "dd/MM";
  const first = format(start, pattern);
  return end && !isSameDay(start, end) ? `${first} – ${format(end, pattern)}` : first;
}
