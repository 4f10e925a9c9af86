// Other users' changes to the cards of the environment being viewed, as they arrive on
// the environment's channel: each event patches the cached answers through the card
// cache and tells the open views what happened. Every event is registered under its
// name and under the name with a leading dot.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../../core/query/queryKeys";
import type { EventData, HandlerMap } from "../../../core/realtime/channelRegistry";
import { whatsappKeys } from "../../../whatsapp/whatsappKeys";
import { attachmentAdded, attachmentDeleted, attachmentsReordered } from "./attachmentEvents";
import { cardCreated, cardDeleted, cardMoved, cardUpdated, refreshCardLists } from "./boardEvents";
import { commentCreated, commentDeleted, commentUpdated } from "./commentEvents";
import { firstId, type CardEventContext, type CardEventHandler } from "./eventContext";
import { historyAppended } from "./historyEvents";

export type { CardEventContext } from "./eventContext";

/** Refetches the environment's field definitions and every cached answer that shows field values. */
export function refreshEnvironmentFields(client: QueryClient, environmentId: unknown): void {
  const id = firstId(environmentId);
  const keys = [["environment"], ["inputs"], ...(id === undefined ? [] : [queryKeys.environmentBoard(id), queryKeys.pipelineCardsByColumn(id)]), queryKeys.pipelinesCards(), queryKeys.cardDataV2()];
  for (const queryKey of keys) void client.invalidateQueries({ queryKey, refetchType: "active" });
}

/** Keeps a card's WhatsApp status; a conversation that became usable refetches its messages. */
export function applyWhatsAppCardStatus(client: QueryClient, payload: EventData): void {
  const cardId = firstId(payload.card_id);
  if (cardId === undefined) return;
  client.setQueryData(whatsappKeys.cardWpStatus(cardId), payload);
  if (payload.status === "valid" || payload.status === "first_message") void client.invalidateQueries({ queryKey: whatsappKeys.cardMessages(cardId) });
}

/** Card events first mark the inbox and the recurring cards stale. */
const withListRefresh =
  (handle: CardEventHandler): CardEventHandler =>
  (data, context) => {
    refreshCardLists(context.queryClient);
    handle(data, context);
  };

const fieldDefinitionsChanged: CardEventHandler = (data, { queryClient }) => {
  if (firstId(data.environment_id) !== undefined) refreshEnvironmentFields(queryClient, data.environment_id);
};

const HANDLERS: Readonly<Record<string, CardEventHandler>> = {
  "card.created": withListRefresh(cardCreated),
  "card.updated": withListRefresh(cardUpdated),
  "card.moved": withListRefresh(cardMoved),
  "card.deleted": withListRefresh(cardDeleted),
  "comment.created": commentCreated,
  "comment.updated": commentUpdated,
  "comment.deleted": commentDeleted,
  "card.history_appended": historyAppended,
  "input-card.created": fieldDefinitionsChanged,
  "input-card.updated": fieldDefinitionsChanged,
  "input-card.deleted": fieldDefinitionsChanged,
  "card.annex.added": attachmentAdded,
  "card.annex.deleted": attachmentDeleted,
  "card.annex.reordered": attachmentsReordered,
  "card.whatsapp.status": (data, { queryClient }) => applyWhatsAppCardStatus(queryClient, data),
};

export function environmentCardEvents(context: CardEventContext): HandlerMap {
  return Object.fromEntries(
    Object.entries(HANDLERS).flatMap(([name, handle]) => {
      const bound = (data: EventData) => handle(data, context);
      return [
        [name, bound],
        [`.${name}`, bound],
      ];
    }),
  );
}
