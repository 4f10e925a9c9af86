// The chat area: the chat list beside the open chat. The chat's tab comes from the
// address ("messages", "files", "scheduled", "search"); "chat/scheduled" is the
// overview of scheduled messages and the bare "chat" waits for a choice.

import { useQuery } from "@tanstack/react-query";
import { useEffect } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { NavLink, useLocation, useParams, useSearchParams } from "react-router";
import { cn } from "../../kit/cn";
import { NotFoundPage } from "../../core/NotFoundPage";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { clearLastChatId, setLastChatId } from "../../core/lastPosition";
import { chatIdOf, type Chat } from "../chat";
import { fetchChat } from "../chatApi";
import { chatKeys } from "../chatKeys";
import { useChatContext } from "../ChatProvider";
import { ChatList } from "./ChatList";
import { ChatMessages } from "./ChatMessages";
import { chatPath, chatTabOf, type ChatTab } from "./chatPaths";

function Notice({ children }: { children: string }) {
  return <p className="m-auto p-6 text-sm text-muted-foreground">{children}</p>;
}

/**
 * The chat from the list, else as the server gives it (a chat hidden from the sidebar,
 * say). It becomes the enterprise's last chat; one that cannot be opened stops being it.
 */
function useOpenChat(chatId: number): Chat | null {
  const { chats, setCurrentChat } = useChatContext();
  const enterpriseUuid = useOptionalEnterpriseContext()?.enterprise?.uuid ?? "";
  const listed = chats[chatId] ?? null;
  const { data: fetched, isError } = useQuery({
    queryKey: chatKeys.chat(chatId),
    queryFn: () => fetchChat(chatId),
    enabled: listed === null,
  });
  const chat = listed ?? fetched ?? null;
  const unavailable = listed === null && (isError || fetched === null);
  useEffect(() => {
    setCurrentChat(chat ?? { id: chatId });
  }, [chat, chatId, setCurrentChat]);
  useEffect(() => () => setCurrentChat(null), [setCurrentChat]);
  useEffect(() => {
    if (unavailable) clearLastChatId(enterpriseUuid, chatId);
    else setLastChatId(enterpriseUuid, chatId);
  }, [enterpriseUuid, chatId, unavailable]);
  return chat;
}

const TAB_LABELS: readonly (readonly [ChatTab, string, string])[] = [
  ["messages", "chat_page.tabs.messages", "Mensagens"],
  ["files", "chat_page.tabs.files", "Arquivos"],
  ["scheduled", "chat_page.tabs.scheduled", "Agendadas"],
];

function OpenChat({ chatId }: { chatId: number }) {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const [searchParams] = useSearchParams();
  const chat = useOpenChat(chatId);
  const tab = chatTabOf(pathname);

  return (
    <section className="flex min-h-0 flex-1 flex-col">
      <header className="flex flex-col gap-2 border-b px-4 pt-3">
        <h1 className="truncate font-display text-lg font-semibold">{chat?.name ?? ""}</h1>
        <nav className="flex gap-4 text-sm">
          {TAB_LABELS.map(([name, key, fallback]) => (
            <NavLink
              key={name}
              to={chatPath(pathname, chatId, name)}
              className={cn("border-b-2 border-transparent pb-2 text-muted-foreground", tab === name && "border-primary text-foreground")}
            >
              {t(key, fallback)}
            </NavLink>
          ))}
        </nav>
      </header>
      {tab === "messages" && <ChatMessages chatId={chatId} />}
      {tab === "search" && <ChatMessages chatId={chatId} search={searchParams.get("q") ?? ""} />}
      {(tab === "files" || tab === "scheduled") && <Notice>{t("coming_soon", "Em breve")}</Notice>}
    </section>
  );
}

export default function ChatPage() {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const { chat_id: chatParam } = useParams();
  const chatId = chatParam === undefined ? null : chatIdOf(chatParam);

  if (chatParam !== undefined && chatId === null) return <NotFoundPage />;

  let content;
  if (chatId !== null) content = <OpenChat key={chatId} chatId={chatId} />;
  else if (pathname.replace(/\/+$/, "").endsWith("/chat/scheduled")) content = <Notice>{t("coming_soon", "Em breve")}</Notice>;
  else content = <Notice>{t("chat_page.select_chat", "Selecione uma conversa para começar")}</Notice>;

  return (
    <div data-page="chat" className="flex min-h-0 flex-1">
      <aside className="w-72 shrink-0 overflow-y-auto border-r">
        <ChatList />
      </aside>
      {content}
    </div>
  );
}
