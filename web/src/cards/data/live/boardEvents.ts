// The live events of cards on the board: created, updated, moved and deleted by another
// user, applied to the cached boards and column pages and told to the open views.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../../core/query/queryKeys";
import type { EventData } from "../../../core/realtime/channelRegistry";
import { dispatchCardEvent, type CardWindowEvents } from "../../cardWindowEvents";
import { findCachedCard, findColumnItem, insertCardIntoColumn, patchCardInColumn, refetchFilteredColumnQueries, refreshCardDetail, refreshChecklist, refreshSubtasks, removeCardFromColumn, type CardTarget, type Fields } from "../../cardCache";
import { toServerId } from "../../../offline/ids";
import { mirrorColumnCards, type ColumnCardItem } from "../../../offline/mirrorRows";
import type { ServerRow } from "../../../offline/rowStamps";
import { firstDelivery, firstId, isHiddenFrom, recordOr, type CardEventContext } from "./eventContext";
import { isRecord } from "../../../kit/isRecord";

type CardId = string | number;

const UPDATED_FIELDS = [
  "title",
  "description",
  "annotation",
  "priority",
  "date",
  "finished_at",
  "due_start",
  "started_at",
  "subtasks_count",
  "checklist_subtasks_count",
  "notes_count",
  "comments_count",
  "inputs",
  "responsable",
  "label_cards_active",
];

/** Every card event first marks the inbox and the recurring cards stale. */
export function refreshCardLists(client: QueryClient): void {
  void client.invalidateQueries({ queryKey: queryKeys.inbox() });
  void client.invalidateQueries({ queryKey: ["recurrent-cards"] });
}

const nestedCard = (link: Fields): Fields => recordOr(link.card) ?? {};
const linkCardId = (link: Fields) => firstId(link.card_id, link.id, nestedCard(link).id);
const textOf = (value: unknown) => (typeof value === "string" && value.trim() !== "" ? value.trim() : undefined);

function cachedUuid(client: QueryClient, cardId: CardId): string | undefined {
  const target = { cardId };
  for (const family of ["environment-board", "pipeline-cards-by-column", "cardDataV2"] as const) {
    const uuid = textOf(findCachedCard(client, family, target)?.uuid);
    if (uuid) return uuid;
  }
  return undefined;
}

/** Refetches a parent's subtask and checklist lists and its detail (by the uuid given, else the cached one). */
function refreshParent(client: QueryClient, parentId: CardId, parentUuid?: string): void {
  void refreshSubtasks(client, parentId);
  void refreshChecklist(client, parentId);
  const uuid = parentUuid ?? cachedUuid(client, parentId);
  if (uuid) void refreshCardDetail(client, uuid);
}

const parentOf = (link: Fields) => firstId(nestedCard(link).parent_card_id, link.parent_card_id);
const parentUuidOf = (link: Fields) => textOf(recordOr(link.parent)?.uuid) ?? textOf(recordOr(nestedCard(link).parent)?.uuid);

function columnCardItem(link: Fields, environmentId: unknown, pipelineId: unknown): ColumnCardItem {
  const number = (value: unknown) => toServerId(value) ?? undefined;
  const card = nestedCard(link);
  return {
    card_pivot_id: number(link.card_pivot_id),
    card_id: number(linkCardId(link)),
    pipeline_id: number(link.pipeline_id ?? pipelineId),
    environment_id: number(link.environment_id ?? environmentId),
    default_environment: link.default_environment,
    sort_card: link.sort_card,
    ...(typeof link.client_key === "string" ? { client_key: link.client_key } : {}),
    card: toServerId(card.id) === null ? undefined : ({ ...card, id: toServerId(card.id) } as ServerRow),
  };
}

export function cardCreated(data: EventData, context: CardEventContext): void {
  const client = context.queryClient;
  const link = recordOr(data.card);
  const pipelineId = firstId(data.pipeline_id);
  const cardId = link && linkCardId(link);
  if (isHiddenFrom(data.visibility, context) || pipelineId === undefined || !link || cardId === undefined) return;
  const parentId = parentOf(link);
  if (parentId !== undefined) {
    refreshParent(client, parentId, parentUuidOf(link));
    if (data.belongs_to_environment !== true) return;
  }
  if (!firstDelivery(client, `card.created:${cardId}`)) return;
  const environmentId = firstId(data.environment_id, link.environment_id);
  const top = data.top === true;
  insertCardIntoColumn(client, { environmentId, columnId: pipelineId }, link, top ? 0 : undefined);
  mirrorColumnCards({ pipelineId: toServerId(pipelineId) ?? undefined, environmentId: toServerId(environmentId) ?? undefined }, [
    columnCardItem(link, environmentId, pipelineId),
  ]);
  dispatchCardEvent("card-created-remote", { pipeline_id: pipelineId, position: top ? 0 : null, card: link });
}

/** Older than the cached card: both carry `updated_at` and the event's is the earlier time. */
function isOlder(event: Fields, cached: Fields): boolean {
  const time = (fields: Fields) => {
    const at = fields.updated_at;
    return typeof at === "string" || typeof at === "number" ? new Date(at).getTime() : NaN;
  };
  const eventTime = time(nestedCard(event)) || time(event);
  const cachedTime = time(nestedCard(cached)) || time(cached);
  return Number.isFinite(eventTime) && Number.isFinite(cachedTime) && eventTime < cachedTime;
}

/** The cached item overlaid with the event's link, its nested card with the event's nested card. */
function overlaid(cached: Fields, link: Fields): Fields {
  const card = isRecord(link.card) ? { ...nestedCard(cached), ...link.card } : cached.card;
  return { ...cached, ...link, card };
}

function updatedDetail(cardId: CardId, link: Fields): CardWindowEvents["card-updated"] {
  const card = nestedCard(link);
  const detail: Fields = { card_id: cardId };
  for (const field of UPDATED_FIELDS) {
    const value = card[field] !== undefined ? card[field] : link[field];
    if (value !== undefined) detail[field] = value;
  }
  return detail as CardWindowEvents["card-updated"];
}

function refreshOwnDetail(client: QueryClient, cardId: CardId, link: Fields): void {
  const uuid = textOf(nestedCard(link).uuid) ?? textOf(link.uuid) ?? cachedUuid(client, cardId);
  if (uuid) void refreshCardDetail(client, uuid);
}

export function cardUpdated(data: EventData, context: CardEventContext): void {
  const client = context.queryClient;
  const link = recordOr(data.card);
  const cardId = link && linkCardId(link);
  if (!link || cardId === undefined) return;
  const pipelineId = firstId(data.pipeline_id);
  const environmentId = firstId(data.environment_id, link.environment_id);
  if (isHiddenFrom(data.visibility, context)) {
    removeCardFromColumn(client, { environmentId, columnId: pipelineId }, { cardId });
    dispatchCardEvent("card-deleted", { card_id: cardId, pipeline_id: pipelineId });
    return;
  }
  const parentId = parentOf(link);
  if (parentId !== undefined) {
    refreshParent(client, parentId, parentUuidOf(link));
    if (data.belongs_to_environment !== true || pipelineId === undefined) {
      refreshOwnDetail(client, cardId, link);
      return;
    }
  }
  if (pipelineId !== undefined) {
    patchCardInColumn(client, { environmentId, columnId: pipelineId }, { cardId }, (cached) => (isOlder(link, cached) ? cached : overlaid(cached, link)));
  }
  refetchFilteredColumnQueries(client, environmentId);
  if (environmentId !== undefined) void client.invalidateQueries({ queryKey: queryKeys.environmentCards(environmentId) });
  refreshOwnDetail(client, cardId, link);
  dispatchCardEvent("card-updated", updatedDetail(cardId, link));
}

const columnOf = (side: unknown, flat: unknown) => firstId(recordOr(side)?.pipeline_id, flat);

function positionOf(to: unknown): number | null {
  const position = recordOr(to)?.position;
  return typeof position === "number" && Number.isFinite(position) ? position : null;
}

export function cardMoved(data: EventData, context: CardEventContext): void {
  const client = context.queryClient;
  const link = recordOr(data.card);
  const cardId = firstId(data.card_id, link && linkCardId(link));
  const from = columnOf(data.from, data.old_pipeline_id);
  const to = columnOf(data.to, data.new_pipeline_id);
  const environmentId = firstId(data.environment_id, link?.environment_id);
  if (cardId === undefined || (from === undefined && to === undefined)) return;
  const target: CardTarget = { cardId };
  if (isHiddenFrom(data.visibility, context)) {
    const columns = from === undefined ? [undefined] : [from, to].filter((id) => id !== undefined);
    for (const columnId of columns) removeCardFromColumn(client, { environmentId, columnId }, target);
    dispatchCardEvent("card-deleted", { card_id: cardId, pipeline_id: from ?? to });
    return;
  }
  if (to === undefined) return;
  const cached = findColumnItem(client, { environmentId, columnId: from }, target) ?? findColumnItem(client, { environmentId, columnId: to }, target);
  const position = positionOf(data.to);
  // Without a source every column of the environment gives the card up, so it is never held twice.
  removeCardFromColumn(client, { environmentId, columnId: from }, target);
  const item = cached || link ? { ...overlaid(cached ?? {}, link ?? {}), pipeline_id: to } : undefined;
  if (item) insertCardIntoColumn(client, { environmentId, columnId: to }, item, position ?? undefined);
  dispatchCardEvent("card-moved-remote", { card_id: cardId, old_pipeline_id: from ?? null, new_pipeline_id: to, position, card: link ?? null });
  void client.invalidateQueries({ queryKey: queryKeys.cardDataV2(), refetchType: "active" });
}

export function cardDeleted(data: EventData, context: CardEventContext): void {
  const client = context.queryClient;
  const cardId = firstId(data.card_id);
  const pipelineId = firstId(data.pipeline_id);
  const parentId = firstId(data.parent_card_id);
  if (parentId !== undefined) {
    refreshParent(client, parentId);
    if (pipelineId === undefined) return;
  }
  if (cardId === undefined || pipelineId === undefined) return;
  removeCardFromColumn(client, { environmentId: firstId(data.environment_id), columnId: pipelineId }, { cardId });
  dispatchCardEvent("card-deleted", { card_id: cardId, pipeline_id: pipelineId });
}

