// The frame of an environment's view pages: the view, and at its right, while the
// environment's chat flag is set, a panel with the environment's chat in compact form.

import { X } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { useEnvironmentContext } from "../core/currentEnvironment/environmentContext";
import type { Environment } from "../core/currentEnvironment/environment";
import { Avatar } from "../kit/avatar/Avatar";
import { Button } from "../kit/ui/button";
import { messageText, type Chat } from "./chat";
import { useChatMessages, useEnvironmentChat } from "./chatQueries";
import { messagesOfPages } from "./pages/ChatMessages";
import { formatRelativeTime } from "./relativeTime";

function ChatFace({ chat, environment }: { chat: Chat | null | undefined; environment: Environment }) {
  const avatar = chat?.avatar;
  if (avatar?.photo || avatar?.color) return <Avatar person={{ name: chat?.name ?? environment.name, photo: avatar.photo, color: avatar.color }} size="sm" showTooltip={false} mergeMember={false} />;
  return <Avatar person={{ name: environment.name, photo: environment.photo, color: environment.color }} size="sm" showTooltip={false} mergeMember={false} />;
}

function CompactMessages({ chatId }: { chatId: number }) {
  const { t, i18n } = useTranslation();
  const { data, isPending, isError } = useChatMessages(chatId);
  if (isPending) return <p className="p-3 text-sm text-muted-foreground">{t("chat_page.loading", "Carregando...")}</p>;
  if (isError) return <p className="p-3 text-sm text-destructive">{t("error_loading_items", "Erro ao carregar itens.")}</p>;
  const messages = messagesOfPages(data.pages);
  return (
    <ol className="flex min-h-0 flex-1 flex-col gap-1 overflow-y-auto p-2">
      {messages.map((message, index) => (
        <li key={message.id ?? `at-${index}`} className="rounded-md px-2 py-1 text-sm">
          <span className="font-medium">{message.author?.name ?? t("chat_page.messages.unknown_user", "Usuário desconhecido")}</span>{" "}
          <time className="text-xs text-muted-foreground" dateTime={message.sent_at}>
            {formatRelativeTime(message.sent_at ?? "", i18n.language === "en" ? "en" : "pt-BR")}
          </time>
          <p className="whitespace-pre-wrap">{messageText(message)}</p>
        </li>
      ))}
    </ol>
  );
}

function EnvironmentChatPanel({ environment, onClose }: { environment: Environment; onClose: () => void }) {
  const { t } = useTranslation();
  const { data: chat, isPending } = useEnvironmentChat(environment.id);
  return (
    <aside aria-label="Conversas do ambiente" className="flex w-full shrink-0 flex-col border-l bg-background md:w-[320px] lg:w-[350px]">
      <header className="flex items-center gap-2 border-b px-3 py-2">
        <ChatFace chat={chat} environment={environment} />
        <h2 className="flex-1 truncate text-sm font-semibold">Conversas do ambiente</h2>
        <Button type="button" variant="ghost" size="icon" aria-label="Fechar painel de chat" onClick={onClose}>
          <X aria-hidden />
        </Button>
      </header>
      {chat ? (
        <CompactMessages chatId={chat.id} />
      ) : (
        <p className="p-3 text-sm text-muted-foreground">{isPending ? t("chat_page.loading", "Carregando...") : t("share_task_to_chat.empty_environment", "Este ambiente não tem conversa")}</p>
      )}
    </aside>
  );
}

export function EnvironmentChatLayout({ children }: { children: ReactNode }) {
  const { environment, isChatOpen, setChatOpen } = useEnvironmentContext();
  const open = isChatOpen && environment !== null;
  return (
    <div className="flex min-h-0 min-w-0 flex-1 flex-row">
      <div className={open ? "hidden min-w-0 flex-1 md:flex md:flex-col" : "flex min-w-0 flex-1 flex-col"}>{children}</div>
      {open && <EnvironmentChatPanel environment={environment} onClose={() => setChatOpen(false)} />}
    </div>
  );
}
