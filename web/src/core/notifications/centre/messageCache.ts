// The user's own message added to the cached messages of its chat, on the newest page
// (which holds its messages oldest first), unless nothing is cached or it is there already.

import type { InfiniteData, QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../query/queryKeys";
import { record, type Fields } from "./eventFields";

interface MessagesPage {
  data?: { paginate?: { data?: Fields[] } };
}

const messagesOf = (page: MessagesPage | undefined): Fields[] => {
  const list = record(record(page?.data).paginate).data;
  return Array.isArray(list) ? (list as Fields[]) : [];
};

export function appendOwnMessage(queryClient: QueryClient, chatId: number, message: Fields): void {
  const id = message.id;
  if (id === null || id === undefined || id === "") return;
  queryClient.setQueryData<InfiniteData<MessagesPage>>(queryKeys.chatMessages(chatId), (cached) => {
    const first = cached?.pages?.[0];
    if (!cached || !first) return cached;
    const messages = messagesOf(first);
    if (messages.some((held) => String(held?.id) === String(id))) return cached;
    const data = record(first.data);
    const paginate = { ...record(data.paginate), data: [...messages, message] };
    return { ...cached, pages: [{ ...first, data: { ...data, paginate } }, ...cached.pages.slice(1)] };
  });
}
