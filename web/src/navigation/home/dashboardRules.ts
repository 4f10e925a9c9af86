// The dashboard's rules on dates, cards and chats: the meetings counter, due labels and
// overdue cards, the finish time, the priority's label, the recent chats with their
// times, the initials' colour and the greeting.

import { addDays, endOfDay, format, isSameDay, isValid, parse } from "date-fns";
import type { Chat } from "../../chat/chat";
import { parseHex } from "../../kit/colour/colorSpaces";
import type { DashboardCard } from "./dashboardSummary";

export const RECENT_CHAT_COUNT = 6;
export const DARK_INITIALS = "#27272a";
export const LIGHT_INITIALS = "#ffffff";
export const FINISHED_COLUMN_NAME = "Concluído";

const SERVER_TIME = "yyyy-MM-dd HH:mm:ss";

const isSet = (flag: unknown) => flag === true || flag === 1 || flag === "1";

/** A server time ("yyyy-MM-dd HH:mm:ss", local; else any form the Date parser reads); null when unreadable. */
export function parseServerTime(text: string | null | undefined): Date | null {
  if (!text) return null;
  const exact = parse(text, SERVER_TIME, new Date());
  if (isValid(exact)) return exact;
  const loose = new Date(text.replace(" ", "T"));
  return isValid(loose) ? loose : null;
}

export interface MeetingsCounter {
  value: number;
  /** "today" or "this_week". */
  subtext: "today" | "this_week";
}

/** Today's meetings when there are any, else every meeting of the summary (the week's). */
export function meetingsCounter(meets: readonly DashboardCard[], now: Date): MeetingsCounter {
  const today = meets.filter((meet) => {
    const due = parseServerTime(meet.due_start);
    return due !== null && isSameDay(due, now);
  }).length;
  return today > 0 ? { value: today, subtext: "today" } : { value: meets.length, subtext: "this_week" };
}

export type DueLabel = { key: "today" | "tomorrow" | "yesterday" } | { date: string };

/** Today, tomorrow or yesterday, else the day as "dd/MM"; null without a readable date. */
export function dueLabel(card: DashboardCard, now: Date): DueLabel | null {
  const due = parseServerTime(card.due_start);
  if (!due) return null;
  if (isSameDay(due, now)) return { key: "today" };
  if (isSameDay(due, addDays(now, 1))) return { key: "tomorrow" };
  if (isSameDay(due, addDays(now, -1))) return { key: "yesterday" };
  return { date: format(due, "dd/MM") };
}

/** Flagged by the server, or its due day ended before now. */
export function isOverdue(card: DashboardCard, now: Date): boolean {
  if (isSet(card.is_overdue)) return true;
  const due = parseServerTime(card.due_start);
  return due !== null && endOfDay(due).getTime() < now.getTime();
}

/**
 * When the card was finished, or null: its `finished_at` when it carries the field; a card
 * without it counts as finished in a column named "Concluído", at its `updated_at`.
 */
export function finishedAt(card: DashboardCard): string | null {
  if ("finished_at" in card) return card.finished_at || null;
  return card.pipeline?.name === FINISHED_COLUMN_NAME ? (card.updated_at ?? null) : null;
}

export const isPrivateCard = (card: DashboardCard) => isSet(card.is_private);

const PRIORITY_KEYS: Readonly<Record<string, [string, string]>> = {
  Urgente: ["Urgent", "Urgente"],
  Alta: ["High", "Alta"],
  Média: ["Medium", "Média"],
};

/** The translation key and default of a priority; any other value reads as low. */
export function priorityLabel(priority: string | null | undefined): [string, string] {
  return PRIORITY_KEYS[priority ?? ""] ?? ["Low", "Baixa"];
}

const sentAt = (chat: Chat) => parseServerTime(chat.last_message?.sent_at)?.getTime() ?? null;

/** The six chats with the latest last message, latest first. */
export function recentChats(chats: Readonly<Record<string, Chat>>): Chat[] {
  return Object.values(chats)
    .flatMap((chat) => {
      const time = sentAt(chat);
      return time === null ? [] : [{ chat, time }];
    })
    .sort((a, b) => b.time - a.time)
    .slice(0, RECENT_CHAT_COUNT)
    .map(({ chat }) => chat);
}

export type ChatTimeLabel = { time: string } | { yesterday: true } | { weekday: string } | null;

/** "HH:mm" today, yesterday as such, else the short weekday in the language. */
export function chatTimeLabel(text: string | undefined, now: Date, language: string): ChatTimeLabel {
  const date = parseServerTime(text);
  if (!date) return null;
  if (isSameDay(date, now)) return { time: format(date, "HH:mm") };
  if (isSameDay(date, addDays(now, -1))) return { yesterday: true };
  return { weekday: new Intl.DateTimeFormat(language || "pt-BR", { weekday: "short" }).format(date) };
}

/** Dark initials on a light colour (luminance above 160), white ones otherwise and on an unreadable colour. */
export function initialsColour(colour: string | null | undefined): string {
  const rgb = colour ? parseHex(colour) : undefined;
  if (!rgb) return LIGHT_INITIALS;
  return 0.299 * rgb.r + 0.587 * rgb.g + 0.114 * rgb.b > 160 ? DARK_INITIALS : LIGHT_INITIALS;
}

export type GreetingKey = "good_morning" | "good_afternoon" | "good_evening";

export function greetingKey(hour: number): GreetingKey {
  if (hour < 12) return "good_morning";
  return hour < 18 ? "good_afternoon" : "good_evening";
}

/** The text before the first space, or "" without a name. */
export const firstName = (name: string | null | undefined) => (name ?? "").trim().split(" ")[0] ?? "";
