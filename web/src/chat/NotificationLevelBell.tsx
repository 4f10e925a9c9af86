// The bell of a chat: shows its notification level and changes it. The provider's chat
// takes the new level at once; a refused change puts the old one back and says so.

import { Bell, BellOff, BellRing, Check } from "lucide-react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { useSetChatNotificationLevel } from "../core/notifications/preferences";
import { toast } from "../kit/toast";
import { Button } from "../kit/ui/button";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../kit/ui/dropdown-menu";
import type { Chat, ChatNotificationLevel } from "./chat";
import { useChatContext } from "./ChatProvider";

interface LevelChoice {
  level: ChatNotificationLevel;
  label: readonly [string, string];
  description: readonly [string, string];
  Icon: typeof Bell;
}

// "none" is labelled "Silenciar tudo": it ends the chat's notifications; the chat stays listed.
const CHOICES: readonly LevelChoice[] = [
  { level: "all", label: ["chat_page.notifications.all", "Todas as mensagens"], description: ["chat_page.notifications.all_desc", "Receba notificações de todas as mensagens."], Icon: BellRing },
  { level: "mentions", label: ["chat_page.notifications.mentions", "Apenas menções"], description: ["chat_page.notifications.mentions_desc", "Receba notificações só quando for mencionado."], Icon: Bell },
  { level: "none", label: ["chat_page.notifications.mute_full", "Silenciar tudo"], description: ["chat_page.notifications.mute_full_desc", "Nenhuma notificação desta conversa."], Icon: BellOff },
];

export function NotificationLevelBell({ chat }: { chat: Pick<Chat, "id" | "notification_level"> }) {
  const { t } = useTranslation();
  const { updateChat } = useChatContext();
  const setLevel = useSetChatNotificationLevel();
  const current = chat.notification_level ?? "all";
  const shown = CHOICES.find((choice) => choice.level === current) ?? (CHOICES[0] as LevelChoice);

  const choose = (level: ChatNotificationLevel) => {
    if (level === current) return;
    updateChat({ id: chat.id, notification_level: level });
    setLevel.mutate(
      { chatId: chat.id, level },
      {
        onError: () => {
          updateChat({ id: chat.id, notification_level: current });
          toast.error(t("chat_page.notifications.update_failed", "Não foi possível atualizar as notificações."));
        },
      },
    );
  };

  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button type="button" variant="ghost" size="icon-sm" data-level={current} aria-label={`${t("chat_page.notifications.settings", "Notificações")}: ${t(shown.label[0], shown.label[1])}`}>
          <shown.Icon aria-hidden />
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end" className="w-72">
        {CHOICES.map(({ level, label, description, Icon }) => (
          <DropdownMenuItem key={level} onSelect={() => choose(level)} className="items-start gap-2">
            <Icon className="mt-0.5" aria-hidden />
            <span className="flex flex-1 flex-col">
              <span>{t(label[0], label[1])}</span>
              <span className="text-xs text-muted-foreground">{t(description[0], description[1])}</span>
            </span>
            {level === current && <Check className="mt-0.5" aria-label={t("chat_page.notifications.settings", "Notificações")} />}
          </DropdownMenuItem>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
