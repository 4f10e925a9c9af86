// Taking a failed or withdrawn card action back in the cached queries: a create's card
// leaves the column pages and its detail query; any other action's previous state is laid
// over the card again in the column pages and the detail, and an update's fields go back to
// their values before it in every cached copy. The other actions' board copies are left to
// their refetch.

import type { QueryClient } from "@tanstack/react-query";
import { queryKeys } from "../../../core/query/queryKeys";
import { isPaged, itemMatches, pageCards, withPageCards, type CardTarget, type Fields } from "./cardItems";
import { mirrorCardDetail } from "../../../offline/mirrorRows";
import { type PendingAction } from "../../../offline/actionEntities";
import { cachedPatchOfCardFields } from "../cardUpdateFields";
import { fieldsAsBefore, showCardFields } from "./showCardFields";
import { isRecord } from "../../../kit/isRecord";

type ItemChange = (items: readonly unknown[]) => readonly unknown[];

/** Each page's items changed; every page's `total` lowered by the number of items removed in all. */
function changePages(data: unknown, change: ItemChange): unknown {
  if (!isPaged(data)) return data;
  let removed = 0;
  let changed = false;
  const pages = data.pages.map((page) => {
    const items = pageCards(page);
    if (!isRecord(page) || !items) return page;
    const next = change(items);
    if (next === items) return page;
    changed = true;
    removed += items.length - next.length;
    return withPageCards(page, next);
  });
  if (!changed) return data;
  return { ...data, pages: removed > 0 ? pages.map((page) => lowered(page, removed)) : pages };
}

const lowered = (page: unknown, removed: number): unknown =>
  isRecord(page) && typeof page.total === "number" ? { ...page, total: Math.max(0, page.total - removed) } : page;

function overlay(item: unknown, target: CardTarget, previous: Fields): unknown {
  if (!isRecord(item) || !itemMatches(item, target) || !isRecord(item.card)) return item;
  return { ...item, card: { ...item.card, ...previous } };
}

function targetOf(action: PendingAction): { target: CardTarget; uuid: string | undefined } {
  const previous = action.previousState ?? {};
  const cardId = typeof previous.id === "number" ? previous.id : action.entityId;
  const createUuid = action.type === "create" && typeof action.payload.uuid === "string" ? action.payload.uuid : undefined;
  const uuid = createUuid ?? (typeof previous.uuid === "string" ? previous.uuid : undefined);
  return { target: { cardId, cardUuid: createUuid }, uuid };
}

function rollbackListsAndDetail(client: QueryClient, action: PendingAction): void {
  const { target, uuid } = targetOf(action);
  const removing = action.type === "create";
  const previous = action.previousState;
  if (!removing && !previous) return;
  const change: ItemChange = removing
    ? (items) => {
        const kept = items.filter((item) => !itemMatches(item, target));
        return kept.length === items.length ? items : kept;
      }
    : (items) => {
        const next = items.map((item) => overlay(item, target, previous as Fields));
        return next.every((item, at) => item === items[at]) ? items : next;
      };
  for (const [key, data] of client.getQueriesData({ queryKey: queryKeys.pipelineCardsByColumn() })) {
    const next = changePages(data, change);
    if (next !== data) client.setQueryData(key, next);
  }
  if (!uuid) return;
  const detailKey = queryKeys.cardDataV2(uuid);
  if (removing) {
    client.removeQueries({ queryKey: detailKey, exact: true });
    return;
  }
  const detail = client.getQueryData<Fields>(detailKey);
  if (isRecord(detail) && isRecord(detail.card)) {
    const restored = { ...detail, card: { ...detail.card, ...previous } };
    client.setQueryData(detailKey, restored);
    mirrorCardDetail(restored as { card?: Fields });
  }
}

export function rollbackCardCache(client: QueryClient, action: PendingAction): void {
  rollbackListsAndDetail(client, action);
  const previous = action.previousState;
  if (action.type !== "update" || action.payload.op !== "update" || !previous) return;
  const { target, uuid } = targetOf(action);
  if (typeof target.cardId !== "number") return;
  showCardFields(client, { cardId: target.cardId, cardUuid: uuid }, fieldsAsBefore(previous, Object.keys(cachedPatchOfCardFields(action.payload))));
}
