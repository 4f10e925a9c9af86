// The small context every realtime handler of the notification centre decides with, the
// alerts it performs through, and the do-not-disturb tests the handlers share.

import type { QueryClient } from "@tanstack/react-query";
import type { ToastOptions } from "../../../kit/toast";
import { isDndScheduleActive } from "../../presence/doNotDisturbSchedule";
import type { NotificationPreferences } from "../../session/notificationPreferences";
import type { NotificationKey } from "../desktop/records";
import type { ShowDesktopNotification } from "../desktop/showDesktopNotification";
import type { NotificationChatSource } from "./chatSource";
import type { RecentKeySet, TimedDedupe } from "./guards";
import type { Lookups } from "./lookups";

export interface AlertUser {
  id: number;
  name?: string;
  /** The manual do-not-disturb. */
  dnd?: boolean;
}

export interface CurrentEnterprise {
  id: number;
  uuid: string;
  name?: string;
}

export interface Alerts {
  playSound(): void;
  requestAttention(): void;
  showDesktopNotification: ShowDesktopNotification;
  removeDesktopNotifications(key: NotificationKey): void;
  toast(title: string, options?: ToastOptions): void;
  refreshInbox(): void;
  raiseUnread(): void;
  resetUnread(): void;
  /** Opens a route of the page. */
  openRoute(route: string): void;
  /** The preferences reminder's snooze request. */
  snoozeReminder(): Promise<void>;
}

export interface Guards {
  inbox: RecentKeySet;
  chat: RecentKeySet;
  timed: TimedDedupe;
}

export interface AlertContext {
  user: AlertUser;
  /** The server turns notifications into per-session pushes itself. */
  escalation: boolean;
  /** Absent until loaded. */
  preferences: NotificationPreferences | undefined;
  enterprise: CurrentEnterprise | null;
  lookups: Lookups;
  chats: NotificationChatSource;
  queryClient: QueryClient;
  /** The document has focus and is visible. */
  windowFocused: boolean;
  /** The current path, without query. */
  path: string;
  isLeader: () => boolean;
  guards: Guards;
  alerts: Alerts;
}

const scheduleActive = (context: AlertContext) => isDndScheduleActive(context.preferences?.dnd);

/** The manual do-not-disturb, or the schedule active now. */
export function isQuiet(context: AlertContext): boolean {
  return context.user.dnd === true || scheduleActive(context);
}

/** Quiet, or desktop delivery switched off. */
export function isDesktopQuiet(context: AlertContext): boolean {
  return isQuiet(context) || context.preferences?.deliver_desktop === false;
}

export function isDesktopAllowed(context: AlertContext): boolean {
  return context.preferences?.deliver_desktop !== false;
}

/** An item of no enterprise, or while none is current, belongs to the current one. */
export function belongsToCurrentEnterprise(context: AlertContext, enterpriseId: unknown): boolean {
  if (enterpriseId === null || enterpriseId === undefined || enterpriseId === "" || !context.enterprise) return true;
  return Number(enterpriseId) === context.enterprise.id;
}

/** The sound and the attention request that go before a desktop notification. */
export function announce(context: AlertContext): void {
  context.alerts.playSound();
  context.alerts.requestAttention();
}
