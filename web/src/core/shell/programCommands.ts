// The program's own commands and events, typed. Each wrapper is one bridge call.

import { invoke, listen, type BridgeEvent, type Unlisten } from "./bridge";

/** Sets the dock badge; no label clears it ("" is a label of its own). */
export async function setDockBadge(label?: string | null): Promise<void> {
  await invoke("set_dock_badge", { label: label ?? null });
}

/** Enables or disables the title bar's back and forward buttons. */
export async function setNavEnabled(back: boolean, forward: boolean): Promise<void> {
  await invoke("set_nav_enabled", { back, forward });
}

/** Opens a link in the native application registered for it; true when one was launched. */
export function openNativeUrl(url: string): Promise<boolean> {
  return invoke<boolean>("open_native_url", { url });
}

/** Shows a file in the file manager; true when the file manager (or the folder) was opened. */
export function revealInFileManager(path: string): Promise<boolean> {
  return invoke<boolean>("reveal_in_file_manager", { path });
}

/** Seconds since the user's last input; -1 when the session cannot tell. */
export function getIdleSeconds(): Promise<number> {
  return invoke<number>("get_idle_seconds");
}

export interface TitlebarColor {
  r: number;
  g: number;
  b: number;
  dark: boolean;
}

export async function setTitlebarColor(color: TitlebarColor): Promise<void> {
  await invoke("set_titlebar_color", { r: color.r, g: color.g, b: color.b, dark: color.dark });
}

export interface ChatNotification {
  title: string;
  body: string;
  /** Sent back with "chat-notification-clicked" when the user clicks the notification. */
  route: string;
  /** A later notification with the same identifier replaces this one. */
  identifier: string;
  /** "" for no thread. */
  threadId: string;
}

/** Posts a desktop notification; true once it is handed to the notification server. */
export function sendChatNotification(notification: ChatNotification): Promise<boolean> {
  const { title, body, route, identifier, threadId } = notification;
  return invoke<boolean>("send_chat_notification", { title, body, route, identifier, threadId });
}

/** Plays the native notification sound; false: the page plays the clip itself. */
export function playNotificationSound(): Promise<boolean> {
  return invoke<boolean>("play_notification_sound");
}

/** Closes the program's notifications with these identifiers that are still shown. */
export async function removeDeliveredNotifications(identifiers: string[]): Promise<void> {
  await invoke("remove_delivered_notifications", { identifiers });
}

export type NativeNotificationPermission = "granted" | "default";

/** "granted" while a notification server answers on the session bus, else "default". */
export function notificationPermissionStatus(): Promise<NativeNotificationPermission> {
  return invoke<NativeNotificationPermission>("notification_permission_status");
}

/** True exactly when a notification server answers; no prompt is shown. */
export function requestNativeNotificationPermission(): Promise<boolean> {
  return invoke<boolean>("request_native_notification_permission");
}

export type TitlebarAction = "toggle-sidebar" | "back" | "forward";

/** The program's events and their payloads. */
export interface ProgramEvents {
  /** The route the clicked notification was posted with ("" included). */
  "chat-notification-clicked": string;
  "titlebar-action": TitlebarAction;
}

export function listenProgramEvent<K extends keyof ProgramEvents>(
  event: K,
  handler: (payload: ProgramEvents[K], event: BridgeEvent<ProgramEvents[K]>) => void,
): Unlisten {
  return listen<ProgramEvents[K]>(event, handler);
}
