// A card's history gained an entry: the cached history shows it first, and the shown
// fields and counts the entry changed are derived from it and patched into the card's
// detail. A comment's count comes from the detail alone, since "comment.created" has
// already raised the boards' count.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../../core/query/queryKeys";
import type { ChannelUser, EventData } from "../../../core/realtime/channelRegistry";
import { dispatchCardEvent, type CardWindowEvents } from "../../cardWindowEvents";
import { notesKeys } from "../../../notes/notesKeys";
import { findCachedCard, idText, patchFamily, pickCachedCard, refreshCardDetail, refreshChecklist, refreshSubtasks, type CardTarget, type Fields } from "../../cardCache";
import { firstDelivery, firstId, recordOr, type CardEventContext } from "./eventContext";
import { isRecord } from "../../../kit/isRecord";

type CardId = string | number;

function userOfResponsible(card: Fields, userId: string): Fields | undefined {
  if (!Array.isArray(card.responsable)) return undefined;
  for (const entry of card.responsable) {
    if (!isRecord(entry)) continue;
    const user = recordOr(entry.user);
    if (idText(user?.id ?? entry.user_id ?? entry.id) === userId) return user ?? entry;
  }
  return undefined;
}

function currentUserEntry(user: ChannelUser): Fields {
  const { id, name, profile_photo_path, color, icon_color, letter } = user;
  return { id, name, photo: profile_photo_path, profile_photo_path, color, icon_color, letter };
}

/** The entry with its `user` completed from `user_id`: the current user, else a responsible of a cached card. */
function withUser(client: QueryClient, entry: Fields, currentUser: ChannelUser | null): Fields {
  const userId = idText(entry.user_id);
  if (isRecord(entry.user) || userId === null) return entry;
  if (currentUser && idText(currentUser.id) === userId) return { ...entry, user: currentUserEntry(currentUser) };
  const pick = (card: Fields) => userOfResponsible(card, userId);
  const user = pickCachedCard(client, "cardDataV2", pick) ?? pickCachedCard(client, "environment-board", pick);
  return user ? { ...entry, user } : entry;
}

function putFirst(client: QueryClient, cardUuid: string, entry: Fields, entryId: CardId | undefined): void {
  const key = queryKeys.cardHistory(cardUuid);
  const list = client.getQueryData<unknown>(key);
  if (!Array.isArray(list)) return;
  const identity = idText(entryId);
  const held = identity !== null && list.some((listed) => isRecord(listed) && (idText(listed.id) ?? idText(listed.history_id)) === identity);
  if (!held) client.setQueryData(key, [entry, ...list]);
}

function stepOf(type: unknown): number {
  if (type === "add" || type === "created") return 1;
  return type === "remove" ? -1 : 0;
}

const countOf = (card: Fields | undefined, field: string) => (typeof card?.[field] === "number" ? (card[field] as number) : 0);
const textOrNull = (value: unknown) => (value === undefined || value === null ? null : typeof value === "string" ? value : undefined);

/** The board's card, else the column pages', else the detail's. */
const cachedCard = (client: QueryClient, target: CardTarget) =>
  findCachedCard(client, "environment-board", target) ?? findCachedCard(client, "pipeline-cards-by-column", target) ?? findCachedCard(client, "cardDataV2", target);

/** The fields the entry changed on the card, from the counts cached now. */
export function historyPatch(client: QueryClient, target: CardTarget, field: string, type: unknown, newValue: unknown): Fields {
  const step = stepOf(type);
  const counted = (countField: string, card: Fields | undefined): Fields =>
    step === 0 || !card ? {} : { [countField]: Math.max(0, countOf(card, countField) + step) };
  const keep = (value: unknown, name: string): Fields => (value === undefined ? {} : { [name]: value });
  switch (field) {
    case "title":
      return typeof newValue === "string" ? { title: newValue } : {};
    case "description":
    case "due_start":
    case "email":
    case "phone":
    case "name":
      return keep(textOrNull(newValue), field);
    case "priority":
      return keep(typeof newValue === "number" ? String(newValue) : textOrNull(newValue), "priority");
    case "comment":
      return counted("comments_count", findCachedCard(client, "cardDataV2", target));
    case "subtask":
      return counted("subtasks_count", cachedCard(client, target));
    case "note":
      return counted("notes_count", cachedCard(client, target));
    case "checklist": {
      const card = cachedCard(client, target);
      if (step === 0 || !card) return {};
      const summary = recordOr(card.checklist_summary) ?? {};
      return {
        ...counted("checklist_subtasks_count", card),
        checklist_summary: { ...summary, done: countOf(summary, "done"), total: Math.max(0, countOf(summary, "total") + step) },
      };
    }
    default:
      return {};
  }
}

/** Refetches what the entry's field touches. */
function refreshTouched(client: QueryClient, field: string | undefined, cardId: CardId | undefined, target: CardTarget): void {
  if (field === "comment" || field === "note" || field === "subtask" || field === "checklist") {
    if (cardId === undefined) return;
    if (field === "comment") void client.invalidateQueries({ queryKey: queryKeys.cardComments(cardId) });
    if (field === "note") void client.invalidateQueries({ queryKey: notesKeys.cardNotes(cardId) });
    if (field === "subtask") void refreshSubtasks(client, cardId);
    if (field === "checklist") void refreshChecklist(client, cardId);
    return;
  }
  const parentId = firstId(cachedCard(client, target)?.parent_card_id);
  if (parentId === undefined) return;
  void refreshSubtasks(client, parentId);
  void refreshChecklist(client, parentId);
}

export function historyAppended(data: EventData, { queryClient: client, currentUser }: CardEventContext): void {
  const entry = recordOr(data.entry);
  const cardUuid = typeof data.card_uuid === "string" && data.card_uuid.trim() !== "" ? data.card_uuid.trim() : undefined;
  const givenId = firstId(data.card_id);
  if (!entry || (givenId === undefined && cardUuid === undefined)) return;
  const entryId = firstId(entry.id, entry.history_id);
  if (entryId !== undefined && !firstDelivery(client, `history:${givenId ?? ""}:${cardUuid ?? ""}:${entryId}`)) return;
  const target: CardTarget = { cardId: givenId, cardUuid };
  const cardId = givenId ?? firstId(cachedCard(client, target)?.id);
  if (cardUuid) putFirst(client, cardUuid, withUser(client, entry, currentUser), entryId);

  const params = recordOr(entry.params) ?? {};
  const field = typeof params.field === "string" ? params.field : undefined;
  const patch = field === undefined ? {} : historyPatch(client, target, field, entry.type, params.new_value);
  if (Object.keys(patch).length > 0) {
    if (cardId !== undefined) dispatchCardEvent("card-updated", { card_id: cardId, ...patch } as CardWindowEvents["card-updated"]);
    patchFamily(client, "cardDataV2", target, (card) => ({ ...card, ...patch }));
  }
  refreshTouched(client, field, cardId, target);
  if ((field === "content" || field === "custom_input") && cardUuid) void refreshCardDetail(client, cardUuid);
}
