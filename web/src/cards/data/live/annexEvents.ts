// Attachments added, removed and reordered by other users: the card's cached attachment
// list follows, its cover is recomputed, and the card's count and cover are patched
// everywhere. A local preview ("blob:") of an upload in progress keeps its place when
// the event clears the cover.

import type { QueryClient } from "@tanstack/react-query";
import type { EventData } from "../../../core/realtime/channelRegistry";
import { coverOfList, readServerCover, type AnnexCover } from "../../annexCover";
import { findCachedCard, idText, isRecord, patchCardEverywhere, type Fields } from "../../cardCache";
import { firstDelivery, recordOr, type CardEventContext } from "./eventContext";

interface AttachmentList {
  attachments: unknown[];
  lastAnnex: unknown;
}

const attachmentsKey = (cardUuid: string) => ["cardAttachments", cardUuid] as const;

/** The event's fields, which some events carry inside `data`. */
function fieldsOf(event: EventData): Fields {
  const inner = recordOr(event.data);
  const nested = inner && (inner.card_uuid !== undefined || inner.annex_uuid !== undefined) && event.card_uuid === undefined;
  return nested ? inner : event;
}

function cachedList(client: QueryClient, cardUuid: string): AttachmentList | undefined {
  const data = client.getQueryData<unknown>(attachmentsKey(cardUuid));
  return isRecord(data) && Array.isArray(data.attachments) ? (data as unknown as AttachmentList) : undefined;
}

const annexKey = (annex: unknown) => (isRecord(annex) ? idText(annex.uuid) ?? (idText(annex.id) === null ? null : `id:${idText(annex.id)}`) : null);
const isLocalPreview = (cover: unknown) => isRecord(cover) && typeof cover.url === "string" && cover.url.startsWith("blob:");

interface AnnexChange {
  /** The new list from the cached one (or from none). */
  list: (cached: readonly unknown[] | undefined) => unknown[] | undefined;
  /** The cover the event names: null clears, undefined leaves it to the list. */
  serverCover: AnnexCover | null | undefined;
  /** True when the event says `last_annex` null. */
  clearsCover: boolean;
  count: number | undefined;
}

function applyChange(client: QueryClient, cardUuid: string, change: AnnexChange): void {
  const cached = cachedList(client, cardUuid);
  const list = change.list(cached?.attachments);
  const target = { cardUuid };
  const shownCovers = [cached?.lastAnnex, findCachedCard(client, "environment-board", target)?.last_annex, findCachedCard(client, "cardDataV2", target)?.last_annex];
  const keepPreview = change.clearsCover && shownCovers.some(isLocalPreview);
  const cover = keepPreview ? undefined : change.serverCover !== undefined ? change.serverCover : list ? coverOfList(list) : undefined;
  if (cached && list) client.setQueryData(attachmentsKey(cardUuid), { ...cached, attachments: list, ...(cover === undefined ? {} : { lastAnnex: cover }) });
  const count = change.count ?? (cached && list ? list.length : undefined);
  const fields: Fields = { ...(count === undefined ? {} : { attachments_count: count }), ...(cover === undefined ? {} : { last_annex: cover }) };
  if (Object.keys(fields).length > 0) patchCardEverywhere(client, target, (card) => ({ ...card, ...fields }));
}

const countOf = (value: unknown) => (typeof value === "number" && Number.isInteger(value) && value >= 0 ? value : undefined);
const uuidOf = (fields: Fields) => (typeof fields.card_uuid === "string" && fields.card_uuid.trim() !== "" ? fields.card_uuid.trim() : undefined);

function coverFields(fields: Fields) {
  return { serverCover: readServerCover(fields.last_annex), clearsCover: fields.last_annex === null, count: countOf(fields.attachments_count) };
}

export function annexAdded(event: EventData, { queryClient }: CardEventContext): void {
  const fields = fieldsOf(event);
  const cardUuid = uuidOf(fields);
  const annex = recordOr(fields.annex);
  const key = annexKey(annex);
  if (!cardUuid || !annex || key === null || !firstDelivery(queryClient, `annex:${cardUuid}:${key}`)) return;
  applyChange(queryClient, cardUuid, {
    list: (cached) => (cached ? (cached.some((held) => annexKey(held) === key) ? [...cached] : [annex, ...cached]) : undefined),
    ...coverFields(fields),
  });
}

export function annexDeleted(event: EventData, { queryClient }: CardEventContext): void {
  const fields = fieldsOf(event);
  const cardUuid = uuidOf(fields);
  const key = idText(fields.annex_uuid);
  if (!cardUuid || key === null) return;
  applyChange(queryClient, cardUuid, { list: (cached) => cached?.filter((held) => annexKey(held) !== key), ...coverFields(fields) });
}

export function annexReordered(event: EventData, { queryClient }: CardEventContext): void {
  const fields = fieldsOf(event);
  const cardUuid = uuidOf(fields);
  const annexes = Array.isArray(fields.annexes) ? fields.annexes.filter((annex) => isRecord(annex) && typeof annex.id === "number") : [];
  if (!cardUuid || annexes.length === 0) return;
  const named = new Set(annexes.map(annexKey));
  applyChange(queryClient, cardUuid, {
    list: (cached) => [...annexes, ...(cached ?? []).filter((held) => !named.has(annexKey(held)))],
    serverCover: undefined,
    clearsCover: false,
    count: annexes.length,
  });
}
