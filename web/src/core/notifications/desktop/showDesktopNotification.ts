// Posting desktop notifications: inside the shell through the program's command (the
// notification plug-in when it declines or fails), in a browser through the Notification
// interface. Notifications of inbox items are recorded so that reading the item removes them.

import { useCallback, useRef } from "react";
import appIcon from "../../../../images/favicon.png";
import { translate } from "../../i18n/translate";
import { isDesktopShell } from "../../shell/bridge";
import {
  isNotificationPermissionGranted,
  postNotification,
  requestNotificationPermission as requestPluginPermission,
} from "../../shell/notification";
import { sendChatNotification } from "../../shell/programCommands";
import { toast } from "../../../kit/toast";
import {
  announcePermissionChange,
  BROWSER_LOG_PREFIX,
  getNotificationPermission,
  hasBrowserNotifications,
  SHELL_LOG_PREFIX,
} from "./permission";
import { forgetBrowserNotification, recordNotification } from "./records";
import { useOpenNotificationRoute } from "./routing";

export interface DesktopNotificationOptions {
  /** The inbox item the notification stands for. */
  notificationId?: string | number | null;
  cardId?: string | number | null;
  enterpriseId?: string | number | null;
}

export type ShowDesktopNotification = (
  title: string,
  body: string,
  route?: string | null,
  threadId?: string | null,
  options?: DesktopNotificationOptions,
) => Promise<void>;

export const PERMISSION_TOAST_ID = "notification-permission-request";
const PERMISSION_TOAST_MS = 10_000;
const INT32_MIN = -(2 ** 31);
const INT32_MAX = 2 ** 31 - 1;

interface Posting {
  title: string;
  body: string;
  route: string;
  threadId: string;
  notificationId: string | null;
  cardId?: string;
  enterpriseId?: string;
}

const asText = (value: string | number | null | undefined): string | undefined =>
  value === null || value === undefined || value === "" ? undefined : String(value);

/** The identifier of a notification posted through the program's command. */
export function shellNotificationIdentifier(notificationId: string | null, now = Date.now()): string {
  if (notificationId !== null) return `notif:${notificationId}`;
  return `oxel-${now}-${Math.random().toString(36).substring(2, 8)}`;
}

/** The notification id as the plug-in's 32-bit id, or null when it is none. */
function pluginIdOf(notificationId: string | null): number | null {
  if (notificationId === null || !/^-?\d+$/.test(notificationId)) return null;
  const id = Number(notificationId);
  return id >= INT32_MIN && id <= INT32_MAX ? id : null;
}

async function shellPermissionGranted(): Promise<boolean> {
  const status = await getNotificationPermission();
  if (status === "granted") return true;
  if (status === "denied") return false;
  try {
    if (await isNotificationPermissionGranted()) return true;
    const answer = await requestPluginPermission();
    announcePermissionChange();
    return answer === "granted";
  } catch {
    return false;
  }
}

async function postThroughPlugin(posting: Posting): Promise<void> {
  const id = pluginIdOf(posting.notificationId);
  await postNotification(id === null ? { title: posting.title, body: posting.body } : { id, title: posting.title, body: posting.body });
  if (id !== null && posting.notificationId !== null) {
    recordNotification(posting.notificationId, { path: "plugin", osId: String(id), cardId: posting.cardId, enterpriseId: posting.enterpriseId });
  }
}

async function postInShell(posting: Posting): Promise<void> {
  const identifier = shellNotificationIdentifier(posting.notificationId);
  let sent: boolean;
  try {
    sent = await sendChatNotification({ title: posting.title, body: posting.body, route: posting.route, identifier, threadId: posting.threadId });
  } catch (error) {
    console.error(`${SHELL_LOG_PREFIX} Erro fatal:`, error);
    sent = false;
  }
  if (sent) {
    if (posting.notificationId !== null) {
      recordNotification(posting.notificationId, { path: "mac", osId: identifier, cardId: posting.cardId, enterpriseId: posting.enterpriseId });
    }
    return;
  }
  await postThroughPlugin(posting).catch(() => undefined);
}

function showBrowserNotification(posting: Posting, openRoute: (route: string) => void): void {
  try {
    const shown = new Notification(posting.title, { body: posting.body, icon: appIcon });
    if (posting.route) {
      const route = posting.route;
      shown.onclick = () => {
        window.focus();
        openRoute(route);
      };
    }
    const notificationId = posting.notificationId;
    if (notificationId !== null) {
      recordNotification(notificationId, { path: "web", osId: notificationId, cardId: posting.cardId, enterpriseId: posting.enterpriseId }, shown);
      shown.onclose = () => forgetBrowserNotification(notificationId, shown);
    }
  } catch (error) {
    console.error(`${BROWSER_LOG_PREFIX} Falha ao criar a notificação:`, error);
  }
}

async function enableFromToast(posting: Posting): Promise<void> {
  try {
    if ((await Notification.requestPermission()) === "granted") {
      new Notification(posting.title, { body: posting.body, icon: appIcon });
    }
  } catch (error) {
    console.error(`${BROWSER_LOG_PREFIX} Erro ao pedir permissão pelo toast:`, error);
  }
  announcePermissionChange();
}

function offerPermission(posting: Posting): void {
  toast.info(translate("notifications.enable_prompt", "Ative as notificações para não perder avisos"), {
    id: PERMISSION_TOAST_ID,
    duration: PERMISSION_TOAST_MS,
    action: { label: translate("notifications.enable", "Ativar"), onClick: () => void enableFromToast(posting) },
  });
}

function postInBrowser(posting: Posting, openRoute: (route: string) => void): void {
  if (!hasBrowserNotifications()) {
    console.warn(`${BROWSER_LOG_PREFIX} API de notificação não disponível (talvez site em HTTP/inseguro).`);
    return;
  }
  const permission = Notification.permission;
  if (permission === "granted") showBrowserNotification(posting, openRoute);
  else if (permission === "default") offerPermission(posting);
  else console.warn("[Notification] Permissão negada. Status atual:", permission);
}

/** A stable function that shows a desktop notification; it never rejects. */
export function useShowDesktopNotification(): ShowDesktopNotification {
  const granted = useRef(false);
  const openRoute = useOpenNotificationRoute();

  return useCallback(
    async (title, body, route, threadId, options = {}) => {
      const posting: Posting = {
        title,
        body,
        route: route ?? "",
        threadId: threadId ?? "",
        notificationId: asText(options.notificationId) ?? null,
        cardId: asText(options.cardId),
        enterpriseId: asText(options.enterpriseId),
      };
      if (!isDesktopShell()) {
        postInBrowser(posting, (target) => void openRoute(target));
        return;
      }
      if (!granted.current) {
        granted.current = await shellPermissionGranted();
        if (!granted.current) {
          console.warn(`${SHELL_LOG_PREFIX} Permissão negada.`);
          return;
        }
      }
      await postInShell(posting);
    },
    [openRoute],
  );
}
