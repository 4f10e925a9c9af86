// Reading and requesting the permission to show desktop notifications: inside the shell
// through the program's commands (the notification plug-in when they cannot tell), in a
// browser through the Notification interface.

import { useEffect } from "react";
import { isDesktopShell } from "../../shell/bridge";
import { isNotificationPermissionGranted, requestNotificationPermission as requestPluginPermission } from "../../shell/notification";
import { notificationPermissionStatus, requestNativeNotificationPermission } from "../../shell/programCommands";

export type NotificationPermissionStatus = "granted" | "denied" | "default" | "unknown" | "unsupported";

/** Dispatched on the window (no detail) after every permission request. */
export const NOTIFICATION_PERMISSION_CHANGED_EVENT = "oxel:notification-permission-changed";

export const SHELL_LOG_PREFIX = "[Shell Notification]";
export const BROWSER_LOG_PREFIX = "[Browser Notification]";

export function announcePermissionChange(): void {
  window.dispatchEvent(new Event(NOTIFICATION_PERMISSION_CHANGED_EVENT));
}

export function hasBrowserNotifications(): boolean {
  return typeof window !== "undefined" && "Notification" in window;
}

// The program's answer; "unsupported" as the program's own answer hands over to the plug-in.
async function nativeStatus(): Promise<string> {
  return (await notificationPermissionStatus()) as string;
}

export async function getNotificationPermission(): Promise<NotificationPermissionStatus> {
  if (!isDesktopShell()) return hasBrowserNotifications() ? Notification.permission : "unsupported";
  let status: string;
  try {
    status = await nativeStatus();
  } catch {
    return "unknown";
  }
  if (status !== "unsupported") return status as NotificationPermissionStatus;
  try {
    return (await isNotificationPermissionGranted()) ? "granted" : "default";
  } catch {
    return "unknown";
  }
}

async function requestInShell(): Promise<void> {
  let status: string | null;
  try {
    status = await nativeStatus();
  } catch {
    status = null;
  }
  if (status !== null && status !== "unsupported") {
    if (status !== "denied") await requestNativeNotificationPermission();
    return;
  }
  await requestPluginPermission();
}

export async function requestNotificationPermission(): Promise<void> {
  try {
    if (isDesktopShell()) await requestInShell();
    else if (hasBrowserNotifications()) await Notification.requestPermission();
  } catch {
    // the permission stays as it was
  }
  announcePermissionChange();
}

async function askOnMount(): Promise<void> {
  if (isDesktopShell()) {
    try {
      if (!(await isNotificationPermissionGranted())) await requestPluginPermission();
    } catch (error) {
      console.error(`${SHELL_LOG_PREFIX} Erro ao solicitar permissão:`, error);
    }
  } else if (hasBrowserNotifications() && Notification.permission === "default") {
    try {
      await Notification.requestPermission();
    } catch (error) {
      console.error(`${BROWSER_LOG_PREFIX} Erro ao solicitar permissão no mount:`, error);
    }
  }
  announcePermissionChange();
}

/** Asks for the permission once whenever a (new) user id appears. */
export function useNotificationPermissionOnMount(userId: number | string | null | undefined): void {
  useEffect(() => {
    if (userId === null || userId === undefined) return;
    void askOnMount();
  }, [userId]);
}
