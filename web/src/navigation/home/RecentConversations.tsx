// The dashboard's most recent conversations, from the chat list already in memory.

import { MessagesSquare } from "lucide-react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Link, useNavigate } from "react-router";
import type { Chat } from "../../chat/chat";
import { useChatContext } from "../../chat/ChatProvider";
import { AnimatedEmpty } from "../../kit/feedback/AnimatedEmpty";
import { ChatAvatar } from "../sidebar/chat/ChatAvatar";
import { chatTimeLabel, initialsColour, recentChats } from "./dashboardRules";

const MAX_SHOWN_UNREAD = 99;

function ConversationAvatar({ chat }: { chat: Chat }) {
  if (chat.kind !== "environment") return <ChatAvatar chat={chat} size="md" />;
  const colour = chat.environment?.color ?? undefined;
  const name = chat.environment?.name ?? chat.name ?? "";
  return (
    <span
      data-slot="environment-initial"
      aria-hidden
      className="inline-flex size-8 shrink-0 items-center justify-center rounded-full bg-muted text-sm font-semibold"
      style={{ backgroundColor: colour, color: initialsColour(colour) }}
    >
      {name.charAt(0).toUpperCase()}
    </span>
  );
}

function ConversationTime({ sentAt, now }: { sentAt: string | undefined; now: Date }) {
  const { t, i18n } = useTranslation();
  const label = chatTimeLabel(sentAt, now, i18n.resolvedLanguage ?? i18n.language);
  if (!label) return null;
  const text = "time" in label ? label.time : "weekday" in label ? label.weekday : t("chat_page.date.yesterday", "Ontem");
  return <span className="shrink-0 text-xs text-muted-foreground">{text}</span>;
}

function Conversation({ chat, userId, now, onOpen }: { chat: Chat; userId: number | undefined; now: Date; onOpen: () => void }) {
  const message = chat.last_message;
  const text = message?.content?.text;
  const preview = text ? `${message?.author?.id === userId ? "Você: " : ""}${text}` : "Inicie uma conversa";
  const unread = chat.unread_messages ?? 0;
  return (
    <li>
      <button type="button" data-slot="recent-chat" onClick={onOpen} className="flex w-full items-center gap-3 rounded-lg px-2 py-1.5 text-left hover:bg-accent">
        <ConversationAvatar chat={chat} />
        <span className="flex min-w-0 flex-1 flex-col">
          <span className="flex items-center gap-2">
            <span className="flex-1 truncate text-sm font-medium">{chat.name ?? chat.environment?.name}</span>
            <ConversationTime sentAt={message?.sent_at} now={now} />
          </span>
          <span className="flex items-center gap-2">
            <span className="flex-1 truncate text-xs text-muted-foreground">{preview}</span>
            {unread > 0 && (
              <span data-slot="unread-count" className="rounded-full bg-primary px-1.5 text-xs font-medium text-primary-foreground">
                {unread > MAX_SHOWN_UNREAD ? "99+" : unread}
              </span>
            )}
          </span>
        </span>
      </button>
    </li>
  );
}

export function RecentConversations({ enterpriseUuid, userId, now }: { enterpriseUuid: string; userId: number | undefined; now: Date }) {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const chats = recentChats(useChatContext().chats);
  const title = t("recent_conversations", "Conversas recentes");
  return (
    <section data-slot="recent-conversations" aria-label={title} className="flex flex-col gap-2 rounded-2xl border bg-card p-4">
      <h2 className="font-semibold">{title}</h2>
      {chats.length === 0 ? (
        <AnimatedEmpty
          icon={<MessagesSquare />}
          title={t("no_recent_chats", "Silêncio por aqui")}
          description={t("no_recent_chats_desc", "Suas conversas recentes aparecem aqui.")}
        />
      ) : (
        <ul className="flex flex-col">
          {chats.map((chat) => (
            <Conversation key={chat.id} chat={chat} userId={userId} now={now} onOpen={() => void navigate(`/c/${enterpriseUuid}/chat/${chat.id}`)} />
          ))}
        </ul>
      )}
      <Link to={`/c/${enterpriseUuid}/chat`} className="mt-auto text-sm font-medium text-primary hover:underline">
        {t("view_all_conversations", "Ver todas as conversas")}
      </Link>
    </section>
  );
}
