// "notification.read" and "notification.read_all": the inbox refreshed and the desktop
// notifications of what was read taken away.

import type { AlertContext } from "./alertContext";
import { record } from "./eventFields";

export function handleRead(event: unknown, context: AlertContext): void {
  const { notification_id: notificationId, card_id: cardId } = record(event);
  context.alerts.refreshInbox();
  context.alerts.removeDesktopNotifications({ notificationId });
  context.alerts.removeDesktopNotifications({ cardId });
}

export function handleReadAll(event: unknown, context: AlertContext): void {
  context.alerts.resetUnread();
  context.alerts.refreshInbox();
  context.alerts.removeDesktopNotifications({ enterpriseId: record(event).enterprise_id });
}
