// The test notification of the notification settings: the sound, the window's attention and
// a desktop notification that leads nowhere.

import { useCallback } from "react";
import { translate } from "../i18n/translate";
import { useAuth } from "../session/AuthProvider";
import { requestWindowAttention } from "./desktop/attention";
import { useShowDesktopNotification, type ShowDesktopNotification } from "./desktop/showDesktopNotification";
import { usePlayNotificationSound } from "./desktop/sound";

export interface TestNotificationHelpers {
  playSound: () => void;
  showDesktopNotification: ShowDesktopNotification;
}

export function sendTestNotification({ playSound, showDesktopNotification }: TestNotificationHelpers): Promise<void> {
  playSound();
  requestWindowAttention();
  return showDesktopNotification(
    translate("notif_diag.test_title", "Notificação de teste"),
    translate("notif_diag.test_body", "Se você viu isto, suas notificações estão funcionando! 🎉"),
    null,
  );
}

/** sendTestNotification bound to the signed-in user's helpers. */
export function useSendTestNotification(): () => Promise<void> {
  const { user } = useAuth();
  const playSound = usePlayNotificationSound(user?.id);
  const showDesktopNotification = useShowDesktopNotification();
  return useCallback(() => sendTestNotification({ playSound, showDesktopNotification }), [playSound, showDesktopNotification]);
}
