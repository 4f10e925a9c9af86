// Which cached board, column and card-detail queries hold a card, kept current from the
// query cache's events. A query is re-indexed by its segments (columns, pages): a segment
// whose object did not change keeps its card ids without a walk. The card cache tells the
// index beforehand which segments a patch swaps, so that its write is re-indexed without
// looking at the rest of the answer; the same bookkeeping tells it where a card sits.

import { type QueryCacheNotifyEvent, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { queryClient as pageQueryClient } from "../../../core/query/queryClient";
import { CARD_FAMILIES, FAMILY_SHAPES, INDEXED_FAMILIES, familyOf, type CardFamily, type Segment, type SegmentPath } from "./cardFamilies";
import { idText, itemCardId } from "./cardItems";

interface IndexedSegment {
  ids: string[];
  path: SegmentPath;
}

/** A patch's write: the answer it writes and, for each segment it replaced, the new one. */
export interface SegmentSwaps {
  data: unknown;
  swaps: { old: object; next: Segment }[];
}

interface IndexedQuery {
  key: QueryKey;
  family: CardFamily;
  data: unknown;
  /** segment object → the card ids of its items and where it sits */
  segments: Map<object, IndexedSegment>;
  /** card id → the segments holding it */
  holders: Map<string, Set<object>>;
  expected?: SegmentSwaps;
}

const cardIds = (items: readonly unknown[]) => items.map(itemCardId).filter((id): id is string => id !== null);

export interface IndexSnapshot {
  cards: Record<string, string[]>;
  queries: Record<string, string[]>;
}

const sortedEntries = <T>(map: Map<string, T>, list: (value: T) => string[]) =>
  Object.fromEntries([...map].map(([id, value]) => [id, list(value).sort()] as const).sort(([a], [b]) => a.localeCompare(b)));

export class BoardQueryIndex {
  private readonly byCard = new Map<string, Set<string>>();
  private readonly byQuery = new Map<string, IndexedQuery>();
  /** Every cached query of a card family, holding cards or not: hash → key. */
  private readonly ofFamily = new Map<CardFamily, Map<string, QueryKey>>(CARD_FAMILIES.map((family) => [family, new Map()]));

  constructor(client: QueryClient) {
    const cache = client.getQueryCache();
    for (const query of cache.getAll()) this.follow(query.queryHash, query.queryKey, query.state.data);
    cache.subscribe((event) => this.onEvent(event));
  }

  private onEvent(event: QueryCacheNotifyEvent): void {
    const { queryHash, queryKey } = event.query;
    if (event.type === "removed") this.forget(queryHash, queryKey);
    else if (event.type === "added" || event.type === "updated") this.follow(queryHash, queryKey, event.query.state.data);
  }

  private forget(hash: string, key: QueryKey): void {
    const family = familyOf(key);
    if (family) this.ofFamily.get(family)?.delete(hash);
    this.reindex(hash, key, undefined);
  }

  private follow(hash: string, key: QueryKey, data: unknown): void {
    const family = familyOf(key);
    if (!family) return;
    this.ofFamily.get(family)?.set(hash, key);
    if (INDEXED_FAMILIES.includes(family)) this.reindex(hash, key, data);
  }

  private link(hash: string, entry: IndexedQuery, segment: object, ids: readonly string[], linked: boolean): void {
    for (const id of ids) {
      let holders = entry.holders.get(id);
      if (linked) {
        if (!holders) entry.holders.set(id, (holders = new Set()));
        holders.add(segment);
        let hashes = this.byCard.get(id);
        if (!hashes) this.byCard.set(id, (hashes = new Set()));
        hashes.add(hash);
      } else if (holders) {
        holders.delete(segment);
        if (holders.size > 0) continue;
        entry.holders.delete(id);
        const hashes = this.byCard.get(id);
        hashes?.delete(hash);
        if (hashes?.size === 0) this.byCard.delete(id);
      }
    }
  }

  // Linking the new segment before unlinking the old one keeps the ids both hold in the
  // maps: deleting and re-adding entries of a map of 100,000 cards costs microseconds each.

  /** Applies the swaps a patch announced: only the replaced segments are looked at. */
  private swap(hash: string, entry: IndexedQuery, { data, swaps }: SegmentSwaps): void {
    for (const { old, next } of swaps) {
      const ids = cardIds(next.items);
      this.link(hash, entry, next.ref, ids, true);
      const held = entry.segments.get(old);
      if (held) this.link(hash, entry, old, held.ids, false);
      entry.segments.delete(old);
      entry.segments.set(next.ref, { ids, path: next.path });
    }
    entry.data = data;
  }

  private reindex(hash: string, key: QueryKey, data: unknown): void {
    const family = familyOf(key);
    const held = this.byQuery.get(hash);
    if (held && held.data === data) return;
    const entry: IndexedQuery = held ?? { key, family: family ?? "environment-board", data, segments: new Map(), holders: new Map() };
    const expected = entry.expected;
    entry.expected = undefined;
    if (expected && expected.data === data) this.swap(hash, entry, expected);
    else this.walk(hash, entry, data);
    if (entry.holders.size === 0) this.byQuery.delete(hash);
    else this.byQuery.set(hash, entry);
  }

  private walk(hash: string, entry: IndexedQuery, data: unknown): void {
    entry.data = data;
    const segments = data === undefined ? [] : FAMILY_SHAPES[entry.family].segments(data);
    const next = new Map<object, IndexedSegment>();
    for (const { ref, items, path } of segments) {
      if (next.has(ref)) continue;
      next.set(ref, { ids: entry.segments.get(ref)?.ids ?? cardIds(items), path });
    }
    for (const [ref, { ids }] of next) if (!entry.segments.has(ref)) this.link(hash, entry, ref, ids, true);
    for (const [ref, { ids }] of entry.segments) if (!next.has(ref)) this.link(hash, entry, ref, ids, false);
    entry.segments = next;
  }

  /** Announces the write a patch is about to make to a query the index holds. */
  expectSwaps(hash: string, swaps: SegmentSwaps): void {
    const entry = this.byQuery.get(hash);
    if (entry) entry.expected = swaps;
  }

  /** Where a segment of a query sat when last indexed. */
  pathOf(hash: string, segment: object): SegmentPath | undefined {
    return this.byQuery.get(hash)?.segments.get(segment)?.path;
  }

  /** The keys of the queries of `family` that hold the card; empty without an id. */
  queriesHoldingCard(cardId: unknown, family: CardFamily): QueryKey[] {
    return this.hashesHoldingCard(cardId, family).map((hash) => this.byQuery.get(hash)?.key ?? []);
  }

  hashesHoldingCard(cardId: unknown, family: CardFamily): string[] {
    const id = idText(cardId);
    const hashes = id === null ? undefined : this.byCard.get(id);
    return [...(hashes ?? [])].filter((hash) => this.byQuery.get(hash)?.family === family);
  }

  /** The segments of a query that held the card when it was last indexed. */
  segmentsHolding(hash: string, cardId: unknown): ReadonlySet<object> | undefined {
    const id = idText(cardId);
    return id === null ? undefined : this.byQuery.get(hash)?.holders.get(id);
  }

  /** Every cached query of the family: hash → key. */
  queriesOfFamily(family: CardFamily): ReadonlyMap<string, QueryKey> {
    return this.ofFamily.get(family) ?? new Map();
  }

  /** The two maps of the index, sorted, for comparing indexes. */
  snapshot(): IndexSnapshot {
    return {
      cards: sortedEntries(this.byCard, (hashes) => [...hashes]),
      queries: sortedEntries(this.byQuery, (entry) => [...entry.holders.keys()]),
    };
  }
}

const indexes = new WeakMap<QueryClient, BoardQueryIndex>();

/** Installs the index on a query client once; later calls answer the same index. */
export function installBoardQueryIndex(client: QueryClient): BoardQueryIndex {
  let index = indexes.get(client);
  if (!index) indexes.set(client, (index = new BoardQueryIndex(client)));
  return index;
}

export const boardQueryIndexOf = (client: QueryClient): BoardQueryIndex | undefined => indexes.get(client);

/** The keys of the page's cached queries of `family` that hold the card. */
export function queriesHoldingCard(cardId: unknown, family: CardFamily): QueryKey[] {
  return boardQueryIndexOf(pageQueryClient)?.queriesHoldingCard(cardId, family) ?? [];
}
