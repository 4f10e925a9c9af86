// A chat's messages as the messages query pages them: older pages on request, each
// message with its author, time and text. The search tab shows the loaded messages
// that hold the searched text.

import { format } from "date-fns";
import { useRef } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useSearchParams } from "react-router";
import { Button } from "../../kit/ui/button";
import { messageText, type ChatMessage } from "../chat";
import type { ChatMessagesPage } from "../chatApi";
import { useChatMessages } from "../chatQueries";
import { useReadingAnchor } from "./readingAnchor";

/** The messages of the loaded pages in reading order: the oldest page first. */
export function messagesOfPages(pages: readonly ChatMessagesPage[]): ChatMessage[] {
  return [...pages].reverse().flatMap((page) => page.data?.paginate?.data ?? []);
}

function timeOf(sentAt: string | undefined): string {
  const date = new Date((sentAt ?? "").replace(" ", "T"));
  return Number.isNaN(date.getTime()) ? "" : format(date, "HH:mm");
}

function MessageRow({ message }: { message: ChatMessage }) {
  const { t } = useTranslation();
  return (
    <li data-message-id={message.id} className="flex flex-col gap-0.5 rounded-lg px-3 py-2 hover:bg-accent/50">
      <div className="flex items-baseline gap-2 text-sm">
        <span className="font-medium">{message.author?.name ?? t("chat_page.messages.unknown_user", "Usuário desconhecido")}</span>
        <time className="text-xs text-muted-foreground" dateTime={message.sent_at}>
          {timeOf(message.sent_at)}
        </time>
      </div>
      <p className="text-sm whitespace-pre-wrap">{messageText(message)}</p>
    </li>
  );
}

export function ChatMessages({ chatId, search }: { chatId: number; search?: string }) {
  const { t } = useTranslation();
  const { data, isPending, isError, hasNextPage, isFetchingNextPage, fetchNextPage } = useChatMessages(chatId);
  const [searchParams] = useSearchParams();
  const list = useRef<HTMLDivElement>(null);
  useReadingAnchor(chatId, list, { ready: !isPending && !isError, keep: search === undefined, skipRestore: searchParams.has("jumpTo") });

  if (isPending) return <p className="p-4 text-sm text-muted-foreground">{t("chat_page.loading", "Carregando...")}</p>;
  if (isError) return <p className="p-4 text-sm text-destructive">{t("error_loading_items", "Erro ao carregar itens.")}</p>;

  const all = messagesOfPages(data.pages);
  const needle = search?.trim().toLocaleLowerCase() ?? "";
  const messages = needle ? all.filter((message) => messageText(message).toLocaleLowerCase().includes(needle)) : all;

  return (
    <div ref={list} className="flex min-h-0 flex-1 flex-col gap-2 overflow-y-auto p-4">
      {needle && (
        <p className="text-sm text-muted-foreground">
          {messages.length
            ? t("chat_page.search.messages_found", {
                count: messages.length,
                defaultValue_one: "{{count}} mensagem encontrada",
                defaultValue_other: "{{count}} mensagens encontradas",
              })
            : t("chat_page.search.no_results", "Nenhum resultado")}
        </p>
      )}
      {hasNextPage && (
        <Button variant="ghost" size="sm" className="self-center" disabled={isFetchingNextPage} onClick={() => void fetchNextPage()}>
          {t("chat_page.messages.load_previous", "Carregar mensagens anteriores")}
        </Button>
      )}
      <ol className="flex flex-col gap-1">
        {messages.map((message, index) => (
          <MessageRow key={message.id ?? `at-${index}`} message={message} />
        ))}
      </ol>
    </div>
  );
}
