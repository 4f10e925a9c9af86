// Test helpers of the notification centre: a handler context with recording alerts, a
// signed-in user of two enterprises, and fresh guards.

import { QueryClient } from "@tanstack/react-query";
import { vi } from "vitest";
import { normaliseNotificationPreferences, type NotificationPreferences } from "../../session/notificationPreferences";
import { userEnterprisesQuery } from "../../enterprise/enterpriseQueries";
import type { AlertContext, Alerts } from "./alertContext";
import type { KnownChat, NotificationChatSource } from "./chatSource";
import { recentKeySet, timedDedupe } from "./guards";
import { cachedLookups } from "./lookups";

export const USER = { id: 5, name: "Ana", dnd: false };
export const CURRENT = { id: 1, uuid: "11111111-1111-4111-8111-111111111111", name: "Atual" };
export const OTHER = { id: 2, uuid: "22222222-2222-4222-8222-222222222222", name: "Outra" };

export type RecordingAlerts = { [name in keyof Alerts]: ReturnType<typeof vi.fn> } & Alerts;

export function recordingAlerts(): RecordingAlerts {
  return {
    playSound: vi.fn(),
    requestAttention: vi.fn(),
    showDesktopNotification: vi.fn(async () => undefined),
    removeDesktopNotifications: vi.fn(),
    toast: vi.fn(),
    refreshInbox: vi.fn(),
    raiseUnread: vi.fn(),
    resetUnread: vi.fn(),
    openRoute: vi.fn(),
    snoozeReminder: vi.fn(async () => undefined),
  } as RecordingAlerts;
}

export function preferences(fields: Record<string, unknown> = {}): NotificationPreferences {
  return normaliseNotificationPreferences(fields);
}

/** A schedule that covers every minute of every day. */
export const ALWAYS_QUIET = { enabled: true, start: "00:00", end: "23:59", days: [0, 1, 2, 3, 4, 5, 6], timezone: "UTC" };

export interface TestContext extends AlertContext {
  alerts: RecordingAlerts;
  chats: NotificationChatSource & { updateChat: ReturnType<typeof vi.fn> };
}

/** A handler context of USER in CURRENT, focused on "/start", with the chats given by id. */
export function testContext(overrides: Partial<AlertContext> = {}, chats: Record<number, KnownChat> = {}): TestContext {
  const queryClient = new QueryClient();
  queryClient.setQueryData(
    userEnterprisesQuery(USER.id).queryKey,
    [CURRENT, OTHER].map((enterprise) => ({ enterprise_id: enterprise.id, enterprise })),
  );
  return {
    user: USER,
    escalation: false,
    preferences: undefined,
    enterprise: CURRENT,
    lookups: cachedLookups(queryClient, USER.id),
    chats: { chatOf: (id) => chats[Number(id)] ?? null, updateChat: vi.fn(), totalUnread: 0 },
    queryClient,
    windowFocused: true,
    path: "/start",
    isLeader: () => true,
    guards: { inbox: recentKeySet(), chat: recentKeySet(), timed: timedDedupe() },
    alerts: recordingAlerts(),
    ...overrides,
  } as TestContext;
}

/** The desktop notifications shown, as [title, body, route, thread id, options]. */
export const shown = (context: TestContext) => context.alerts.showDesktopNotification.mock.calls;
