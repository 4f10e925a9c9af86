// The card a person's name or avatar shows under the pointer: photo, name, address and
// presence, with a button that opens the direct chat with them.

import { MessageCircle } from "lucide-react";
import { useState, type ReactElement } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { useNavigate } from "react-router";
import { useOptionalEnterpriseContext } from "../core/enterprise/enterpriseContext";
import { pathSegment } from "../core/http/apiPath";
import { useAuth } from "../core/session/AuthProvider";
import { Avatar } from "../kit/avatar/Avatar";
import { toast } from "../kit/toast";
import { Button } from "../kit/ui/button";
import { HoverCard, HoverCardContent, HoverCardTrigger } from "../kit/ui/hover-card";
import { openDirectChat } from "./chatApi";

export const HOVER_OPEN_DELAY_MS = 200;
export const HOVER_CLOSE_DELAY_MS = 100;

export interface HoverCardUser {
  id: number;
  name?: string | null;
  email?: string | null;
  photo?: string | null;
  status?: string | null;
  [field: string]: unknown;
}

/** The address of a chat's messages in an enterprise. */
export function chatMessagesPath(enterpriseUuid: string, chatId: number): string {
  return `/c/${pathSegment(enterpriseUuid)}/chat/${pathSegment(chatId)}/messages`;
}

/** Opens the direct chat with a person: found or made by the server, then shown. */
export function useOpenDirectChat() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const enterpriseUuid = useOptionalEnterpriseContext()?.enterprise?.uuid;
  const [opening, setOpening] = useState(false);
  const open = async (userId: number) => {
    if (!enterpriseUuid) return;
    setOpening(true);
    try {
      const chat = await openDirectChat(userId);
      navigate(chatMessagesPath(enterpriseUuid, chat.id));
    } catch (error) {
      console.error("[chat] could not open the direct chat", error);
      toast.error(t("share_dialog.error", "Algo deu errado"));
    } finally {
      setOpening(false);
    }
  };
  return { open, opening };
}

const STATUS_TEXTS: Readonly<Record<string, readonly [string, string]>> = {
  online: ["chat_page.profile_panel.online", "Online"],
  offline: ["chat_page.profile_panel.offline", "Offline"],
};

export function UserHoverCard({ user, children }: { user: HoverCardUser; children: ReactElement }) {
  const { t } = useTranslation();
  const selfId = useAuth().user?.id;
  const { open, opening } = useOpenDirectChat();
  const status = STATUS_TEXTS[user.status === "online" ? "online" : "offline"] as readonly [string, string];
  return (
    <HoverCard openDelay={HOVER_OPEN_DELAY_MS} closeDelay={HOVER_CLOSE_DELAY_MS}>
      <HoverCardTrigger asChild>{children}</HoverCardTrigger>
      <HoverCardContent data-user-hover-card={user.id} className="flex flex-col gap-3">
        <div className="flex items-center gap-3">
          <Avatar person={user} size="lg" showTooltip={false} />
          <div className="min-w-0">
            <p className="truncate font-medium">{user.name || user.email || "—"}</p>
            {user.email && <p className="truncate text-xs text-muted-foreground">{user.email}</p>}
            <p className="text-xs text-muted-foreground">{t(status[0], status[1])}</p>
          </div>
        </div>
        {user.id !== selfId && (
          <Button type="button" size="sm" variant="outline" disabled={opening} onClick={() => void open(user.id)}>
            <MessageCircle aria-hidden />
            {t("chat_page.user_card.message", "Mensagem")}
          </Button>
        )}
      </HoverCardContent>
    </HoverCard>
  );
}
