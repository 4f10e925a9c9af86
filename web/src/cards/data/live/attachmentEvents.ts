// Attachments added, removed and reordered by other users: the card's cached attachment
// list follows, its cover is recomputed, and the card's count and cover are patched
// everywhere. A local preview ("blob:") of an upload in progress keeps its place when
// the event clears the cover.

import type { QueryClient } from "@tanstack/react-query";
import type { EventData } from "../../../core/realtime/channelRegistry";
import { coverOfList, readServerCover, type AttachmentCover } from "../../attachmentCover";
import { findCachedCard, idText, patchCardEverywhere, type Fields } from "../../cardCache";
import { firstDelivery, recordOr, type CardEventContext } from "./eventContext";
import { isRecord } from "../../../kit/isRecord";

/** The cached list, as the attachments query keeps it (`lastAnnex` is its cover). */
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

const attachmentKey = (attachment: unknown) =>
  isRecord(attachment) ? idText(attachment.uuid) ?? (idText(attachment.id) === null ? null : `id:${idText(attachment.id)}`) : null;
const isLocalPreview = (cover: unknown) => isRecord(cover) && typeof cover.url === "string" && cover.url.startsWith("blob:");

interface AttachmentChange {
  /** The new list from the cached one (or from none). */
  list: (cached: readonly unknown[] | undefined) => unknown[] | undefined;
  /** The cover the event names: null clears, undefined leaves it to the list. */
  serverCover: AttachmentCover | null | undefined;
  /** True when the event says `last_annex` null. */
  clearsCover: boolean;
  count: number | undefined;
}

function applyChange(client: QueryClient, cardUuid: string, change: AttachmentChange): void {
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

export function attachmentAdded(event: EventData, { queryClient }: CardEventContext): void {
  const fields = fieldsOf(event);
  const cardUuid = uuidOf(fields);
  const attachment = recordOr(fields.annex);
  const key = attachmentKey(attachment);
  if (!cardUuid || !attachment || key === null || !firstDelivery(queryClient, `attachment:${cardUuid}:${key}`)) return;
  applyChange(queryClient, cardUuid, {
    list: (cached) => (cached ? (cached.some((held) => attachmentKey(held) === key) ? [...cached] : [attachment, ...cached]) : undefined),
    ...coverFields(fields),
  });
}

export function attachmentDeleted(event: EventData, { queryClient }: CardEventContext): void {
  const fields = fieldsOf(event);
  const cardUuid = uuidOf(fields);
  const key = idText(fields.annex_uuid);
  if (!cardUuid || key === null) return;
  applyChange(queryClient, cardUuid, { list: (cached) => cached?.filter((held) => attachmentKey(held) !== key), ...coverFields(fields) });
}

export function attachmentsReordered(event: EventData, { queryClient }: CardEventContext): void {
  const fields = fieldsOf(event);
  const cardUuid = uuidOf(fields);
  const ordered = Array.isArray(fields.annexes) ? fields.annexes.filter((attachment) => isRecord(attachment) && typeof attachment.id === "number") : [];
  if (!cardUuid || ordered.length === 0) return;
  const named = new Set(ordered.map(attachmentKey));
  applyChange(queryClient, cardUuid, {
    list: (cached) => [...ordered, ...(cached ?? []).filter((held) => !named.has(attachmentKey(held)))],
    serverCover: undefined,
    clearsCover: false,
    count: ordered.length,
  });
}
