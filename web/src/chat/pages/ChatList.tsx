// The chats of the current enterprise, newest message first, each leading to its messages.

import { useTranslation } from "../../kit/hooks/useTranslation";
import { NavLink, useLocation } from "react-router";
import { cn } from "../../kit/cn";
import { sortByLatestMessage, unreadCountOf } from "../chat";
import { useChatContext } from "../ChatProvider";
import { useChatList } from "../chatQueries";
import { chatPath } from "./chatPaths";

export function ChatList() {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const { chats } = useChatContext();
  const { isPending } = useChatList();
  const sorted = sortByLatestMessage(Object.values(chats));

  if (sorted.length === 0) {
    return (
      <p className="p-4 text-sm text-muted-foreground">
        {isPending ? t("chat_page.sidebar.loading", "Carregando conversas...") : t("chat_page.sidebar.empty", "Nenhuma conversa encontrada")}
      </p>
    );
  }
  return (
    <nav aria-label={t("conversations_text", "Conversas")} className="flex flex-col gap-0.5 p-2">
      {sorted.map((chat) => {
        const unread = unreadCountOf(chat);
        return (
          <NavLink
            key={chat.id}
            to={chatPath(pathname, chat.id)}
            className={({ isActive }) =>
              cn("flex items-center gap-2 rounded-lg px-3 py-2 text-sm hover:bg-accent", isActive && "bg-accent font-medium")
            }
          >
            <span className={cn("min-w-0 flex-1 truncate", unread > 0 && "font-semibold")}>{chat.name}</span>
            {unread > 0 && (
              <span className="rounded-full bg-primary px-1.5 text-xs text-primary-foreground">{unread > 99 ? "99+" : unread}</span>
            )}
          </NavLink>
        );
      })}
    </nav>
  );
}
