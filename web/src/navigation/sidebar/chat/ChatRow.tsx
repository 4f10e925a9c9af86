// One chat of a section: its sign, the name (or who types in a direct chat), the origin
// company of an external person, the remove button and the unread count. Dragging the row
// moves it; resting the pointer on it loads its messages ahead.

import { useSortable } from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import { useQueryClient } from "@tanstack/react-query";
import { X } from "lucide-react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { unreadCountOf, type Chat } from "../../../chat/chat";
import { useChatContext } from "../../../chat/ChatProvider";
import { prefetchChatMessages } from "../../../chat/chatQueries";
import { cn } from "../../../kit/cn";
import { ChatAvatar } from "./ChatAvatar";
import { countText, type SectionId } from "./chatSectionRules";

export interface ChatRowProps {
  chat: Chat;
  section: SectionId;
  active: boolean;
  onSelect: (chatId: number) => void;
  onRemove: (chat: Chat) => void;
}

export function ChatRow({ chat, section, active, onSelect, onRemove }: ChatRowProps) {
  const { t } = useTranslation();
  const queryClient = useQueryClient();
  const { typingByChatId } = useChatContext();
  const { attributes, listeners, setNodeRef, transform, transition, isDragging } = useSortable({ id: chat.id, data: { section } });
  const unread = unreadCountOf(chat);
  const typing = chat.kind === "direct" && (typingByChatId[chat.id]?.length ?? 0) > 0;
  const origin = chat.kind === "direct" && chat.is_external ? chat.origin_enterprise?.name : undefined;

  return (
    <li
      ref={setNodeRef}
      data-chat-id={chat.id}
      style={{ transform: CSS.Translate.toString(transform), transition }}
      className={cn("group/chat relative flex items-center rounded-md", active && "bg-sidebar-accent", isDragging && "z-10 opacity-70")}
      onPointerEnter={() => void prefetchChatMessages(queryClient, chat.id)}
      {...attributes}
      {...listeners}
      role="listitem"
      tabIndex={undefined}
    >
      <button
        type="button"
        aria-current={active ? "page" : undefined}
        className="flex min-w-0 flex-1 items-center gap-2 px-2 py-1.5 text-left text-sm"
        onClick={() => onSelect(chat.id)}
      >
        <ChatAvatar chat={chat} />
        <span className="flex min-w-0 flex-1 flex-col">
          {typing ? (
            <span className="truncate text-xs text-muted-foreground italic">{t("chat_page.sidebar.typing", "digitando...")}</span>
          ) : (
            <span className={cn("truncate", unread > 0 && "font-semibold")}>{chat.name}</span>
          )}
          {origin && <span className="truncate text-xs text-muted-foreground">{origin}</span>}
        </span>
      </button>
      <button
        type="button"
        aria-label={t("chat_page.sidebar.remove_chat", "Remover conversa")}
        className="inline-flex size-6 shrink-0 items-center justify-center rounded-md opacity-0 group-hover/chat:opacity-100 focus-visible:opacity-100"
        onClick={() => onRemove(chat)}
      >
        <X aria-hidden className="size-3.5" />
      </button>
      {unread > 0 && !active && (
        <span data-slot="unread-count" className="mr-2 rounded-full bg-primary px-1.5 text-[10px] text-primary-foreground">
          {countText(unread)}
        </span>
      )}
    </li>
  );
}
