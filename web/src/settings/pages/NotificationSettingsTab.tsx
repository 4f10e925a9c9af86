// The profile's notification settings: the preference switches, the do-not-disturb schedule,
// each chat's level and a test notification.

import { useTranslation } from "../../kit/hooks/useTranslation";
import {
  useNotificationChannels,
  useNotificationPreferences,
  useSaveNotificationPreferences,
  useSetChatNotificationLevel,
  type NotificationChannel,
  type NotificationPreferencesChange,
} from "../../core/notifications/preferences";
import { useSendTestNotification } from "../../core/notifications/testNotification";
import type { NotificationLevel, NotificationPreferences } from "../../core/session/notificationPreferences";
import { toast } from "../../kit/toast";
import { Button } from "../../kit/ui/button";
import { Label } from "../../kit/ui/label";
import { Switch } from "../../kit/ui/switch";
import { SettingsSection } from "../SettingsSection";

type SwitchField = "master_enabled" | "deliver_desktop" | "deliver_mobile" | "notify_whatsapp_leads";

const SWITCHES: { field: SwitchField; label: [string, string]; description: [string, string] }[] = [
  { field: "master_enabled", label: ["master_notifications_label", "Todas as notificações"], description: ["master_notifications_description", "Ligue ou desligue todas as notificações de uma vez."] },
  { field: "deliver_desktop", label: ["deliver_desktop_label", "Desktop"], description: ["deliver_desktop_description", "Notificações no aplicativo para desktop."] },
  { field: "deliver_mobile", label: ["deliver_mobile_label", "Celular"], description: ["deliver_mobile_description", "Notificações no celular."] },
  { field: "notify_whatsapp_leads", label: ["notify_whatsapp_leads_label", "Leads do WhatsApp"], description: ["notify_whatsapp_leads_description", "Avise quando um lead mandar mensagem no WhatsApp."] },
];

const WEEK_DAYS: [string, string][] = [
  ["weekday_sunday_short", "Dom"],
  ["weekday_monday_short", "Seg"],
  ["weekday_tuesday_short", "Ter"],
  ["weekday_wednesday_short", "Qua"],
  ["weekday_thursday_short", "Qui"],
  ["weekday_friday_short", "Sex"],
  ["weekday_saturday_short", "Sáb"],
];

const LEVELS: { level: NotificationLevel; label: [string, string] }[] = [
  { level: "all", label: ["notif_level_all", "Todas"] },
  { level: "mentions", label: ["notif_level_mentions", "Menções"] },
  { level: "none", label: ["notif_level_none", "Nenhuma"] },
];

function useSave() {
  const { t } = useTranslation();
  const save = useSaveNotificationPreferences();
  return (change: NotificationPreferencesChange) =>
    save.mutate(change, { onSuccess: () => toast.success(t("notifications_updated", "Notificações atualizadas!")) });
}

function DeliverySwitches({ preferences }: { preferences: NotificationPreferences }) {
  const { t } = useTranslation();
  const save = useSave();
  return (
    <SettingsSection title={t("notif_delivery_title", "Entrega")} description={t("notif_delivery_description", "Escolha onde você recebe as notificações.")}>
      {SWITCHES.map(({ field, label, description }) => (
        <div key={field} className="flex items-center justify-between gap-4">
          <div className="flex flex-col">
            <Label htmlFor={`notification-${field}`}>{t(...label)}</Label>
            <span className="text-sm text-muted-foreground">{t(...description)}</span>
          </div>
          <Switch id={`notification-${field}`} checked={preferences[field]} onCheckedChange={(checked) => save({ [field]: checked })} />
        </div>
      ))}
    </SettingsSection>
  );
}

function DoNotDisturbSchedule({ preferences }: { preferences: NotificationPreferences }) {
  const { t } = useTranslation();
  const save = useSave();
  const { dnd } = preferences;
  const toggleDay = (day: number) => save({ dnd: { days: dnd.days.includes(day) ? dnd.days.filter((one) => one !== day) : [...dnd.days, day].sort((a, b) => a - b) } });
  return (
    <SettingsSection title={t("dnd_title", "Não Perturbe")} description={t("dnd_description", "Pause as notificações nos horários escolhidos.")}>
      <div className="flex items-center justify-between gap-4">
        <Label htmlFor="notification-dnd">{t("dnd_enable", "Ativar Não Perturbe")}</Label>
        <Switch id="notification-dnd" checked={dnd.enabled} onCheckedChange={(checked) => save({ dnd: { enabled: checked } })} />
      </div>
      <div className="flex flex-wrap items-center gap-4">
        {(["start", "end"] as const).map((field) => (
          <Label key={field} className="flex items-center gap-2">
            {field === "start" ? t("dnd_start_time", "Início") : t("dnd_end_time", "Fim")}
            <input
              type="time"
              className="rounded-md border border-input bg-background px-2 py-1 text-sm"
              defaultValue={dnd[field]}
              onBlur={(event) => event.target.value !== dnd[field] && save({ dnd: { [field]: event.target.value } })}
            />
          </Label>
        ))}
      </div>
      <div role="group" aria-label={t("dnd_days_label", "Dias")} className="flex flex-wrap gap-1">
        {WEEK_DAYS.map((label, day) => (
          <Button key={label[0]} size="sm" variant={dnd.days.includes(day) ? "default" : "outline"} aria-pressed={dnd.days.includes(day)} onClick={() => toggleDay(day)}>
            {t(...label)}
          </Button>
        ))}
      </div>
    </SettingsSection>
  );
}

function ChatLevel({ chat }: { chat: NotificationChannel }) {
  const { t } = useTranslation();
  const setLevel = useSetChatNotificationLevel();
  const name = typeof chat.name === "string" ? chat.name : `#${chat.id}`;
  return (
    <li className="flex items-center justify-between gap-4">
      <span className="truncate text-sm">{name}</span>
      <select
        aria-label={name}
        className="rounded-md border border-input bg-background px-2 py-1 text-sm"
        value={chat.notification_level}
        onChange={(event) => setLevel.mutate({ chatId: chat.id, level: event.target.value as NotificationLevel })}
      >
        {LEVELS.map(({ level, label }) => (
          <option key={level} value={level}>
            {t(...label)}
          </option>
        ))}
      </select>
    </li>
  );
}

function ChatLevels() {
  const { t } = useTranslation();
  const channels = useNotificationChannels();
  const chats = channels.data?.pages.flatMap((page) => page.data) ?? [];
  return (
    <SettingsSection title={t("notif_exceptions_title", "Exceções")} description={t("notif_exceptions_subtitle", "Conversas com configuração própria")}>
      <ul className="flex flex-col gap-2">
        {chats.map((chat) => (
          <ChatLevel key={chat.id} chat={chat} />
        ))}
      </ul>
      {channels.hasNextPage && (
        <Button variant="outline" size="sm" disabled={channels.isFetchingNextPage} onClick={() => void channels.fetchNextPage()}>
          {t("notif_load_more", "Carregar mais")}
        </Button>
      )}
    </SettingsSection>
  );
}

export function NotificationSettingsTab() {
  const { t } = useTranslation();
  const { data: preferences } = useNotificationPreferences();
  const sendTest = useSendTestNotification();
  return (
    <>
      {preferences && <DeliverySwitches preferences={preferences} />}
      {preferences && <DoNotDisturbSchedule preferences={preferences} />}
      <ChatLevels />
      <SettingsSection title={t("notif_diag.test_title", "Notificação de teste")}>
        <div>
          <Button variant="outline" onClick={() => void sendTest()}>
            {t("notif_diag.test_button", "Enviar notificação de teste")}
          </Button>
        </div>
      </SettingsSection>
    </>
  );
}
