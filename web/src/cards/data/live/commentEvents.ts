// Comments written, changed and removed by other users: the card's cached comment list
// follows, and the board and column pages count a comment only when the list really
// gained or lost it, and a comment that came once is not added again.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../../core/query/queryKeys";
import type { EventData } from "../../../core/realtime/channelRegistry";
import { idText, patchFamily, type Fields } from "../../cardCache";
import { firstDelivery, firstId, recordOr, type CardEventContext } from "./eventContext";
import { isRecord } from "../../../kit/isRecord";

const identityOf = (comment: unknown) => (isRecord(comment) ? idText(comment.id) ?? idText(comment.comment_id) : null);

/** Changes the cached comment list when it is cached; answers whether it changed. */
function changeList(client: QueryClient, cardId: string | number, change: (list: readonly unknown[]) => unknown[] | null): boolean {
  const key = queryKeys.cardComments(cardId);
  const list = client.getQueryData<unknown>(key);
  if (!Array.isArray(list)) return false;
  const next = change(list);
  if (!next) return false;
  client.setQueryData(key, next);
  return true;
}

/** Moves `comments_count` of the card's board and column-page items by `step`, never below 0. */
function countComments(client: QueryClient, cardId: string | number, step: number): void {
  const update = (card: Fields) => {
    const count = typeof card.comments_count === "number" ? card.comments_count : 0;
    return { ...card, comments_count: Math.max(0, count + step) };
  };
  for (const family of ["environment-board", "pipeline-cards-by-column"] as const) patchFamily(client, family, { cardId }, update);
}

export function commentCreated(data: EventData, { queryClient }: CardEventContext): void {
  const cardId = firstId(data.card_id);
  const comment = recordOr(data.comment);
  const identity = identityOf(comment);
  if (cardId === undefined || !comment || identity === null || !firstDelivery(queryClient, `comment:${cardId}:${identity}`)) return;
  const appended = changeList(queryClient, cardId, (list) => (list.some((held) => identityOf(held) === identity) ? null : [...list, comment]));
  if (appended) countComments(queryClient, cardId, 1);
}

export function commentUpdated(data: EventData, { queryClient }: CardEventContext): void {
  const cardId = firstId(data.card_id);
  const comment = recordOr(data.comment);
  const identity = identityOf(comment);
  if (cardId === undefined || !comment || identity === null) return;
  changeList(queryClient, cardId, (list) =>
    list.some((held) => identityOf(held) === identity) ? list.map((held) => (identityOf(held) === identity ? { ...(held as Fields), ...comment } : held)) : null,
  );
}

export function commentDeleted(data: EventData, { queryClient }: CardEventContext): void {
  const cardId = firstId(data.card_id);
  const identity = idText(data.comment_id);
  if (cardId === undefined || identity === null) return;
  const removed = changeList(queryClient, cardId, (list) => {
    const kept = list.filter((held) => identityOf(held) !== identity);
    return kept.length === list.length ? null : kept;
  });
  if (removed) countComments(queryClient, cardId, -1);
}
