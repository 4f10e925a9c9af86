// "notification.reminder": a toast that stays until dismissed, telling the user that no
// notifications reach them, with the way to the notification settings and a snooze.

import { X } from "lucide-react";
import type { KeyboardEvent, MouseEvent } from "react";
import { toast, type ToastId } from "../../../kit/toast";
import { Button } from "../../../kit/ui/button";
import { translate } from "../../i18n/translate";
import type { AlertContext, Alerts } from "./alertContext";

const REMINDER_TOAST_ID = "notification-master-reminder";

interface ReminderProps {
  id: ToastId;
  enterpriseUuid: string | null;
  alerts: Pick<Alerts, "openRoute" | "snoozeReminder">;
}

const notificationSettingsRoute = (enterpriseUuid: string) =>
  `/c/${encodeURIComponent(enterpriseUuid)}/profile/profile-user?tab=notifications`;

function snooze(alerts: ReminderProps["alerts"]): void {
  alerts.snoozeReminder().then(
    () => toast.success(translate("notifications.reminder_snoozed", "Não vamos te lembrar disso pelas próximas 2 semanas.")),
    () => toast.error(translate("notifications.reminder_snooze_error", "Não foi possível adiar o lembrete. Tente de novo.")),
  );
}

function Reminder({ id, enterpriseUuid, alerts }: ReminderProps) {
  const openSettings = () => {
    toast.dismiss(id);
    if (enterpriseUuid) alerts.openRoute(notificationSettingsRoute(enterpriseUuid));
  };
  const inner = (action: () => void) => (event: MouseEvent) => {
    event.stopPropagation();
    action();
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget || (event.key !== "Enter" && event.key !== " ")) return;
    event.preventDefault();
    openSettings();
  };
  return (
    <div
      role="alert"
      tabIndex={0}
      onClick={openSettings}
      onKeyDown={onKeyDown}
      className="flex w-[var(--width)] cursor-pointer flex-col gap-2 rounded-xl border bg-popover p-4 text-popover-foreground shadow-lg"
    >
      <div className="flex items-start justify-between gap-2">
        <p className="text-sm font-medium">{translate("notifications.reminder_title", "Você não está recebendo notificações")}</p>
        <button
          type="button"
          aria-label={translate("notifications.reminder_dismiss", "Fechar lembrete")}
          className="rounded-sm text-muted-foreground hover:text-foreground"
          onClick={inner(() => toast.dismiss(id))}
        >
          <X className="size-4" aria-hidden />
        </button>
      </div>
      <p className="text-xs text-muted-foreground">
        {translate("notifications.reminder_hint", "Ajuste as notificações para ser notificado quando receber uma mensagem.")}
      </p>
      <div className="flex items-center justify-between gap-2">
        <Button size="sm" onClick={inner(openSettings)}>
          {translate("notifications.manage_settings", "Gerenciar configurações")}
        </Button>
        <Button
          size="sm"
          variant="link"
          onClick={inner(() => {
            toast.dismiss(id);
            snooze(alerts);
          })}
        >
          {translate("notifications.snooze_reminder", "Lembrar mais tarde")}
        </Button>
      </div>
    </div>
  );
}

export function handleReminder(_event: unknown, context: AlertContext): void {
  const enterpriseUuid = context.enterprise?.uuid ?? null;
  toast.custom((id) => <Reminder id={id} enterpriseUuid={enterpriseUuid} alerts={context.alerts} />, {
    id: REMINDER_TOAST_ID,
    duration: Infinity,
  });
}
