// The WhatsApp data other parts of the page read: the enterprise's numbers and a card's
// messages.

import { infiniteQueryOptions, queryOptions } from "@tanstack/react-query";
import { apiClient } from "../core/http/clients";
import { apiPath } from "../core/http/apiPath";
import { whatsappKeys } from "./whatsappKeys";

const TEN_MINUTES = 600_000;
export const CARD_MESSAGES_PREFETCH_STALE_MS = 30_000;

export interface WhatsAppNumber {
  id: number;
  environment_id: number | null;
  connected_phone: string | null;
  [field: string]: unknown;
}

export interface CardMessagesPage {
  data: {
    messages: unknown[];
    conversations: { is_current?: boolean; status?: string; [field: string]: unknown }[];
    has_more: boolean;
    next_cursor: string | null;
    contact?: unknown;
  };
}

export const whatsappNumbersQuery = () =>
  queryOptions({
    queryKey: whatsappKeys.numbers(),
    queryFn: async () => (await apiClient.get<{ data?: WhatsAppNumber[] }>("/wp/numbers")).data?.data ?? [],
    staleTime: TEN_MINUTES,
  });

export const cardMessagesQuery = (cardId: number) =>
  infiniteQueryOptions({
    queryKey: whatsappKeys.cardMessages(cardId),
    queryFn: async ({ pageParam }) =>
      (await apiClient.get<CardMessagesPage>(apiPath`/cards/${cardId}/wp-messages`, { params: { cursor: pageParam ?? undefined } })).data,
    initialPageParam: null as string | null,
    getNextPageParam: (page) => (page.data?.has_more ? page.data.next_cursor : null),
  });

/** Whether the card's current conversation is open or waiting and has messages (its phone is then locked). */
export function cardPhoneLocked(page: CardMessagesPage | undefined): boolean {
  const current = page?.data?.conversations?.find((conversation) => conversation.is_current);
  return !!current && (current.status === "open" || current.status === "waiting") && (page?.data?.messages?.length ?? 0) > 0;
}
