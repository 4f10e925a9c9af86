// The notifications the page posted for inbox items, by notification id, and their removal
// when the items are read. Notifications without a notification id are never recorded.

import { removeActiveNotifications } from "../../shell/notification";
import { removeDeliveredNotifications } from "../../shell/programCommands";

export type NotificationPath = "mac" | "plugin" | "web";

export interface DesktopNotificationRecord {
  path: NotificationPath;
  /** The identifier it was posted with. */
  osId: string;
  cardId?: string;
  enterpriseId?: string;
}

export const desktopNotificationRecords = new Map<string, DesktopNotificationRecord>();
const browserNotifications = new Map<string, Notification>();

export function recordNotification(notificationId: string, record: DesktopNotificationRecord, shown?: Notification): void {
  desktopNotificationRecords.set(notificationId, record);
  if (shown) browserNotifications.set(notificationId, shown);
  else browserNotifications.delete(notificationId);
}

/** Forgets a browser notification's record, unless a newer one took its id. */
export function forgetBrowserNotification(notificationId: string, shown: Notification): void {
  if (browserNotifications.get(notificationId) !== shown) return;
  browserNotifications.delete(notificationId);
  desktopNotificationRecords.delete(notificationId);
}

function removeRecorded(notificationId: string, record: DesktopNotificationRecord): void {
  if (record.path === "web") {
    const shown = browserNotifications.get(notificationId);
    if (shown) shown.close();
    else desktopNotificationRecords.delete(notificationId);
    return;
  }
  desktopNotificationRecords.delete(notificationId);
  const removal =
    record.path === "mac" ? removeDeliveredNotifications([record.osId]) : removeActiveNotifications([Number(record.osId)]);
  removal.catch(() => undefined);
}

export type NotificationKey = { notificationId: unknown } | { cardId: unknown } | { enterpriseId: unknown };

const present = (value: unknown): value is string | number => value !== null && value !== undefined && value !== "";

/** Removes the shown notifications of one inbox item, of one card or of one enterprise. */
export function removeDesktopNotifications(key: NotificationKey): void {
  if ("notificationId" in key) {
    if (!present(key.notificationId)) return;
    const id = String(key.notificationId);
    const record = desktopNotificationRecords.get(id);
    if (record) removeRecorded(id, record);
    return;
  }
  const [field, value] = "cardId" in key ? (["cardId", key.cardId] as const) : (["enterpriseId", key.enterpriseId] as const);
  if (!present(value)) return;
  for (const [id, record] of [...desktopNotificationRecords]) {
    if (record[field] === String(value)) removeRecorded(id, record);
  }
}
