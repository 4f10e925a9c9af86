// The card cache: the one way cards change inside the cached answers, so that the board,
// the column pages, the card lists and the open card detail show the same card. Every
// operation takes the query client first.

import type { QueryClient } from "@tanstack/react-query";
import { dispatchCardEvent } from "./cardWindowEvents";
import { CARD_FAMILIES } from "./data/cache/cardFamilies";
import { idText, type CardTarget, type Fields } from "./data/cache/cardItems";
import { cardUpdatedDetail } from "./data/cache/cardUpdatedEvent";
import { mergeServerCard } from "./data/cache/mergeServerCard";
import { findCachedCard, patchFamily, type CardUpdate } from "./data/cache/patchFamilies";
import { isRecord } from "../kit/isRecord";

export type { CardTarget, Fields } from "./data/cache/cardItems";
export type { CardUpdate } from "./data/cache/patchFamilies";
export type { InvalidateScopeOptions } from "./data/cache/cardScopes";
export {
  boardColumns,
  columnCards,
  flattenPages,
  idText,
  insertAt,
  isPaged,
  itemMatches,
  mapPagedCards,
  mapSome,
  pageCards,
  reshapePages,
  withBoardColumns,
  withPageCards,
} from "./data/cache/cardItems";
export { mergeInputValue, normalizeInput } from "./fields/mergeInputValue";
export { mergeServerCard } from "./data/cache/mergeServerCard";
export { rewriteCardAnswersTakingBack } from "./data/cache/rewrittenCardAnswers";
export type { CardFamily } from "./data/cache/cardFamilies";
export { findCachedCard, patchBoardCard, patchEnvironmentCardsCard, patchFamily, patchPipelinesCardsCard, pickCachedCard } from "./data/cache/patchFamilies";
export {
  findColumnItem,
  insertCardIntoColumn,
  isFilteredQuery,
  patchCardInColumn,
  refetchFilteredColumnQueries,
  removeCardFromColumn,
  type ColumnPlace,
} from "./data/cache/columnChanges";
export {
  CARD_REFETCH_SCOPES,
  QUERY_SCOPES,
  cancelCardFamilies,
  cancelCardQueries,
  cancelQueries,
  invalidateCardFamilies,
  invalidateCardScopes,
  isSubtaskInputFocused,
  refreshCardDetail,
  refreshChecklist,
  refreshSubtasks,
} from "./data/cache/cardScopes";

function ownFields(update: CardUpdate): Fields {
  try {
    return update({});
  } catch {
    return {};
  }
}

/** Applies `update` to the card wherever it is cached, then tells the board views with "card-updated". */
export function patchCardEverywhere(client: QueryClient, target: CardTarget, update: CardUpdate): void {
  for (const family of CARD_FAMILIES) patchFamily(client, family, target, update);
  const board = findCachedCard(client, "environment-board", target) ?? findCachedCard(client, "pipeline-cards-by-column", target);
  const detail = findCachedCard(client, "cardDataV2", target);
  dispatchCardEvent("card-updated", cardUpdatedDetail(target, { own: ownFields(update), board, detail }));
}

/** Merges a server card (or card link) into every cached copy, without an event. */
export function applyServerCard(client: QueryClient, item: unknown): void {
  if (!isRecord(item)) return;
  const card = isRecord(item.card) ? item.card : item;
  const cardId = idText(item.card_id) ?? idText(item.id) ?? idText(card.id);
  const cardUuid = idText(card.uuid) ?? idText(item.uuid);
  if (cardId === null && cardUuid === null) return;
  const target: CardTarget = { cardId: cardId ?? undefined, cardUuid: cardUuid ?? undefined };
  for (const family of CARD_FAMILIES) patchFamily(client, family, target, mergeServerCard(card));
}
