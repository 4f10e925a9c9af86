// Why notifications may not reach the user, in the order the rail's indicator lists it.

import { useEffect, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { getNotificationPermission, NOTIFICATION_PERMISSION_CHANGED_EVENT, type NotificationPermissionStatus } from "../../core/notifications/desktop/permission";
import { useNotificationPreferences } from "../../core/notifications/preferences";
import { isDndScheduleActive } from "../../core/presence/doNotDisturbSchedule";
import { useAuth } from "../../core/session/AuthProvider";
import type { NotificationPreferences } from "../../core/session/notificationPreferences";
import { useMinuteTick } from "../../kit/hooks/useMinuteTick";

export interface DeliveryState {
  permission: NotificationPermissionStatus | null;
  /** Absent until loaded. */
  preferences: NotificationPreferences | undefined;
  manualDnd: boolean;
  now: Date;
}

type Hint = [key: string, fallback: string];

export function blockedHints({ permission, preferences, manualDnd, now }: DeliveryState): Hint[] {
  const hints: Hint[] = [];
  if (permission === "denied") hints.push(["notifications.os_denied_hint", "Ative as notificações nas configurações do navegador e do sistema."]);
  if (permission === "default") hints.push(["notifications.os_default_hint", "O Oxel ainda não tem permissão para enviar notificações do sistema."]);
  if (preferences?.deliver_desktop === false) hints.push(["notifications.desktop_disabled_hint", "As notificações do desktop estão desativadas nas suas preferências."]);
  if (manualDnd) hints.push(["notifications.dnd_manual_hint", "O Não Perturbe está ativado."]);
  if (isDndScheduleActive(preferences?.dnd, now)) hints.push(["notifications.dnd_scheduled_hint", "O Não Perturbe agendado está ativo agora."]);
  return hints;
}

/** The notification permission, read at mount, after each request, on focus and on visibility changes; a late answer to an earlier read is dropped. */
export function useNotificationPermission(): NotificationPermissionStatus | null {
  const [permission, setPermission] = useState<NotificationPermissionStatus | null>(null);
  useEffect(() => {
    let latest = 0;
    let mounted = true;
    const read = () => {
      latest += 1;
      const request = latest;
      void getNotificationPermission().then((status) => {
        if (mounted && request === latest) setPermission(status);
      });
    };
    read();
    window.addEventListener(NOTIFICATION_PERMISSION_CHANGED_EVENT, read);
    window.addEventListener("focus", read);
    document.addEventListener("visibilitychange", read);
    return () => {
      mounted = false;
      window.removeEventListener(NOTIFICATION_PERMISSION_CHANGED_EVENT, read);
      window.removeEventListener("focus", read);
      document.removeEventListener("visibilitychange", read);
    };
  }, []);
  return permission;
}

/** The translated hints; none when nothing stands in the way. */
export function useBlockedHints(): string[] {
  const { t } = useTranslation();
  const permission = useNotificationPermission();
  const { data: preferences } = useNotificationPreferences();
  const manualDnd = useAuth().user?.dnd === true;
  const minute = useMinuteTick();
  return blockedHints({ permission, preferences, manualDnd, now: new Date(minute) }).map(([key, fallback]) => t(key, fallback));
}
