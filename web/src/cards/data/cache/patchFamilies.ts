// Patching one card in the cached queries of a family. With a card id the board query
// index names the queries and the segments that hold the card, and only those segments
// are rebuilt, in place, and written without comparing the rest of the answer; without
// one (or when the index knows none) every query of the family is walked.

import type { Query, QueryClient, QueryKey } from "@tanstack/react-query";
import { boardQueryIndexOf, type BoardQueryIndex, type SegmentSwaps } from "./boardQueryIndex";
import { mirrorCardDetail } from "../../../offline/mirrorRows";
import type { ServerRow } from "../../../offline/rowStamps";
import { FAMILY_SHAPES, INDEXED_FAMILIES, type CardFamily, type ItemsUpdate } from "./cardFamilies";
import { itemMatches, mapSome, type CardTarget, type Fields } from "./cardItems";
import { isRecord } from "../../../kit/isRecord";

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

/**
 * Replaces the hinted segments that still sit where the index saw them; undefined when
 * one has moved, so that the caller walks the whole answer instead.
 */
function patchInPlace(index: BoardQueryIndex, hash: string, family: CardFamily, data: unknown, only: ReadonlySet<object>, patchItems: ItemsUpdate) {
  const shape = FAMILY_SHAPES[family];
  const write: SegmentSwaps = { data, swaps: [] };
  for (const ref of only) {
    const path = index.pathOf(hash, ref);
    const segment = path && shape.segmentAt(write.data, path);
    if (!path || segment?.ref !== ref) return undefined;
    const items = patchItems(segment.items);
    if (items === segment.items) continue;
    const replaced = shape.replaceAt(write.data, path, items);
    write.data = replaced.data;
    write.swaps.push({ old: ref, next: { ref: replaced.ref, items, path } });
  }
  return write;
}

/** Writes a patched answer as the query's fresh data, as setQueryData does, leaving untouched parts as they are. */
function writePatched(query: Query, data: unknown): void {
  query.setState({ data, dataUpdatedAt: Date.now(), dataUpdateCount: query.state.dataUpdateCount + 1, error: null, isInvalidated: false, status: "success" });
}

/** Patches the target in the family's queries; answers the keys of the queries that changed. */
export function patchFamily(client: QueryClient, family: CardFamily, target: CardTarget, update: CardUpdate): QueryKey[] {
  const patchItems = patchMatchingItems(target, update);
  const index = boardQueryIndexOf(client);
  const changed: QueryKey[] = [];
  for (const { hash, key, only } of queriesToPatch(client, family, target)) {
    const query = client.getQueryCache().get(hash);
    const data = query?.state.data;
    if (!query || data === undefined) continue;
    const inPlace = index && only ? patchInPlace(index, hash, family, data, only, patchItems) : undefined;
    let next: unknown;
    if (inPlace) {
      if (inPlace.swaps.length === 0) continue;
      next = inPlace.data;
      index?.expectSwaps(hash, inPlace);
      writePatched(query, next);
    } else {
      next = FAMILY_SHAPES[family].mapSegments(data, patchItems, only);
      if (next === data) continue;
      client.setQueryData(key, next);
    }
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
  const index = boardQueryIndexOf(client);
  const shape = FAMILY_SHAPES[family];
  for (const { hash, only } of queriesToPatch(client, family, target)) {
    const data = client.getQueryCache().get(hash)?.state.data;
    if (data === undefined) continue;
    const hinted = index && only ? [...only].map((ref) => index.pathOf(hash, ref)) : [];
    const segments = hinted.length > 0 && hinted.every(Boolean) ? hinted.map((path) => shape.segmentAt(data, path ?? [])) : shape.segments(data);
    for (const segment of segments) {
      const item = segment?.items.find((candidate) => itemMatches(candidate, target));
      if (isRecord(item) && isRecord(item.card)) return item.card;
    }
  }
  return undefined;
}

/** The first answer `pick` gives for a cached card of the family, walking every query. */
export function pickCachedCard<T>(client: QueryClient, family: CardFamily, pick: (card: Fields) => T | undefined): T | undefined {
  for (const { hash } of allOfFamily(client, family)) {
    const data = client.getQueryCache().get(hash)?.state.data;
    if (data === undefined) continue;
    for (const segment of FAMILY_SHAPES[family].segments(data)) {
      for (const item of segment.items) {
        const picked = isRecord(item) && isRecord(item.card) ? pick(item.card) : undefined;
        if (picked !== undefined) return picked;
      }
    }
  }
  return undefined;
}
