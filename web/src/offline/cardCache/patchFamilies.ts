// Patching one card in the cached queries of a family. With a card id the board query
// index names the queries and the segments that hold the card, and only those are
// rebuilt; without one (or when the index knows none) every query of the family is
// walked.

import type { QueryClient, QueryKey } from "@tanstack/react-query";
import { boardQueryIndexOf } from "../boardQueryIndex";
import { mirrorCardDetail } from "../mirrorRows";
import type { ServerRow } from "../rowStamps";
import { FAMILY_SHAPES, INDEXED_FAMILIES, type CardFamily, type ItemsUpdate } from "./cardFamilies";
import { isRecord, itemMatches, mapSome, type CardTarget, type Fields } from "./cardItems";

export type CardUpdate = (card: Fields) => Fields;

interface CachedQuery {
  hash: string;
  key: QueryKey;
  only?: ReadonlySet<object>;
}

export function allOfFamily(client: QueryClient, family: CardFamily): CachedQuery[] {
  const index = boardQueryIndexOf(client);
  if (index) return [...index.queriesOfFamily(family)].map(([hash, key]) => ({ hash, key }));
  return client
    .getQueryCache()
    .findAll({ queryKey: [family] })
    .map((query) => ({ hash: query.queryHash, key: query.queryKey }));
}

/** The queries to patch for the target: those the index names, else all of the family. */
export function queriesToPatch(client: QueryClient, family: CardFamily, target: CardTarget): CachedQuery[] {
  const index = boardQueryIndexOf(client);
  if (index && INDEXED_FAMILIES.includes(family) && target.cardId !== undefined) {
    const hashes = index.hashesHoldingCard(target.cardId, family);
    if (hashes.length > 0) {
      return hashes.flatMap((hash) => {
        const query = client.getQueryCache().get(hash);
        return query ? [{ hash, key: query.queryKey, only: index.segmentsHolding(hash, target.cardId) }] : [];
      });
    }
  }
  return allOfFamily(client, family);
}

/** An item update that applies `update` to the nested card of every matching item. */
export function patchMatchingItems(target: CardTarget, update: CardUpdate): ItemsUpdate {
  return (items) =>
    mapSome(items, (item) => {
      if (!itemMatches(item, target) || !isRecord(item) || !isRecord(item.card)) return item;
      const card = update(item.card);
      return card === item.card ? item : { ...item, card };
    });
}

/** Patches the target in the family's queries; answers the keys of the queries that changed. */
export function patchFamily(client: QueryClient, family: CardFamily, target: CardTarget, update: CardUpdate): QueryKey[] {
  const patchItems = patchMatchingItems(target, update);
  const changed: QueryKey[] = [];
  for (const { hash, key, only } of queriesToPatch(client, family, target)) {
    const data = client.getQueryCache().get(hash)?.state.data;
    if (data === undefined) continue;
    const next = FAMILY_SHAPES[family].mapSegments(data, patchItems, only);
    if (next === data) continue;
    client.setQueryData(key, next);
    changed.push(key);
    if (family === "cardDataV2") mirrorCardDetail(next as { card?: ServerRow });
  }
  return changed;
}

export const patchBoardCard = (client: QueryClient, target: CardTarget, update: CardUpdate) =>
  patchFamily(client, "environment-board", target, update);
export const patchPipelinesCardsCard = (client: QueryClient, target: CardTarget, update: CardUpdate) =>
  patchFamily(client, "pipelines-cards", target, update);
export const patchEnvironmentCardsCard = (client: QueryClient, target: CardTarget, update: CardUpdate) =>
  patchFamily(client, "environment-cards", target, update);

/** The first cached card of the family that matches the target, as the index (else a walk) finds it. */
export function findCachedCard(client: QueryClient, family: CardFamily, target: CardTarget): Fields | undefined {
  for (const { hash, only } of queriesToPatch(client, family, target)) {
    const data = client.getQueryCache().get(hash)?.state.data;
    if (data === undefined) continue;
    for (const { ref, items } of FAMILY_SHAPES[family].segments(data)) {
      if (only && !only.has(ref)) continue;
      const item = items.find((candidate) => itemMatches(candidate, target));
      if (isRecord(item) && isRecord(item.card)) return item.card;
    }
  }
  return undefined;
}
