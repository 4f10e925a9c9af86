// The notification plug-in: the page's fallback path for desktop notifications.

import { invoke } from "./bridge";

export function isNotificationPermissionGranted(): Promise<boolean> {
  return invoke<boolean>("plugin:notification|is_permission_granted");
}

/** No prompt is shown: "granted" while a notification server answers. */
export function requestNotificationPermission(): Promise<"granted" | "default"> {
  return invoke<"granted" | "default">("plugin:notification|request_permission");
}

export interface PluginNotification {
  /** A 32-bit integer; a later notification with the same id replaces the earlier one. */
  id?: number;
  title: string;
  body?: string;
}

export async function postNotification(notification: PluginNotification): Promise<void> {
  await invoke("plugin:notification|notify", { options: notification });
}

/** Closes the notifications with these ids that are still shown. */
export async function removeActiveNotifications(ids: number[]): Promise<void> {
  await invoke("plugin:notification|remove_active", { notifications: ids.map((id) => ({ id })) });
}
