// One inbox item: its kind's icon, an unread dot, title, message, time and its menu.

import { MoreHorizontal } from "lucide-react";
import { createElement } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { notificationColours, notificationIcon } from "../../core/notifications/inbox/inboxIcons";
import { useArchiveNotification, useMarkNotificationRead, useUnarchiveNotification } from "../../core/notifications/inbox/inboxMutations";
import type { InboxNotification } from "../../core/notifications/inbox/inboxNotification";
import { notificationDate, notificationMessage, notificationTitle } from "../../core/notifications/inbox/inboxTexts";
import { cn } from "../../kit/cn";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../kit/ui/dropdown-menu";
import { useOpenNotification } from "./openNotification";

export function NotificationRow({ item, archived }: { item: InboxNotification; archived: boolean }) {
  const { t } = useTranslation();
  const open = useOpenNotification();
  const markRead = useMarkNotificationRead(item.id);
  const archive = useArchiveNotification(item.id);
  const unarchive = useUnarchiveNotification(item.id);
  const unread = item.verified !== true;
  const colours = notificationColours(item);
  const title = notificationTitle(item);
  const openItem = () => open(item, () => markRead.mutate());

  return (
    <li data-slot="inbox-item" data-unread={unread} className={cn("group relative flex gap-3 px-4 py-3 hover:bg-accent/60", unread && "bg-primary/5")}>
      <span className="flex size-9 shrink-0 items-center justify-center rounded-full" style={{ background: colours.background, color: colours.text }}>
        {createElement(notificationIcon(item), { "aria-hidden": true, className: "size-4" })}
      </span>
      <div className="flex min-w-0 flex-1 flex-col gap-0.5">
        <div className="flex items-center gap-2">
          {unread && <span aria-label={t("unread_text", "Não lida")} className="size-2 shrink-0 rounded-full bg-primary" />}
          <button type="button" onClick={openItem} className="min-w-0 flex-1 truncate text-left text-sm font-medium after:absolute after:inset-0">
            {title}
          </button>
          <DropdownMenu>
            <DropdownMenuTrigger className="relative z-10 rounded p-1 text-muted-foreground hover:bg-accent" aria-label={t("options_text", "Opções")}>
              <MoreHorizontal aria-hidden className="size-4" />
            </DropdownMenuTrigger>
            <DropdownMenuContent align="end">
              {item.notification_type !== "enterprise" && <DropdownMenuItem onSelect={openItem}>{t("open_text", "Abrir")}</DropdownMenuItem>}
              {unread && <DropdownMenuItem onSelect={() => markRead.mutate()}>{t("mark_as_read", "Marcar como lida")}</DropdownMenuItem>}
              {archived ? (
                <DropdownMenuItem onSelect={() => unarchive.mutate()}>{t("unarchive", "Desarquivar")}</DropdownMenuItem>
              ) : (
                <DropdownMenuItem onSelect={() => archive.mutate()}>{t("archive", "Arquivar")}</DropdownMenuItem>
              )}
            </DropdownMenuContent>
          </DropdownMenu>
        </div>
        <p className="line-clamp-2 text-xs text-muted-foreground">{notificationMessage(item)}</p>
        <time className="text-[11px] text-muted-foreground">{notificationDate(item)}</time>
      </div>
    </li>
  );
}
