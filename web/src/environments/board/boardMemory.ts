// The board's memory while it is shown: per column key its card list (the working copy
// the screen and drag and drop read), page state and loaded pages, the column order, the
// card index (card id -> column key, kept in place as lists change) and the measured card
// heights. Each column is subscribed to on its own, so a change to one column redraws
// that column alone.

import { entryCardId, type BoardEntry } from "./boardEntries";
import type { PageState } from "./boardMerge";

type Listener = () => void;
const NO_CARDS: readonly BoardEntry[] = Object.freeze([]);
const ORDER_KEY = "\u0000order";
const ANY_KEY = "\u0000any";
const SYNCED_KEY = "\u0000synced";

export class BoardMemory {
  private readonly lists = new Map<string, readonly BoardEntry[]>();
  private readonly pages = new Map<string, PageState>();
  private readonly loaded = new Map<string, number>();
  private order: readonly string[] = [];
  private readonly index = new Map<string, string>();
  private readonly listeners = new Map<string, Set<Listener>>();
  /** Card id -> measured height, shared by all columns. */
  readonly heights = new Map<string, number>();
  /** Column id -> the client key a column created on this board was known by (cleared on an environment switch). */
  readonly clientKeys = new Map<string, string>();
  private clears = 0;

  subscribe(key: string, listener: Listener): () => void {
    const set = this.listeners.get(key) ?? new Set<Listener>();
    this.listeners.set(key, set);
    set.add(listener);
    return () => set.delete(listener);
  }

  private synced: unknown = undefined;

  /** The board answer whose first pages the column queries hold. */
  syncedAnswer(): unknown {
    return this.synced;
  }

  markSynced(answer: unknown): void {
    if (this.synced === answer) return;
    this.synced = answer;
    this.listeners.get(SYNCED_KEY)?.forEach((listener) => listener());
  }

  subscribeSynced(listener: Listener): () => void {
    return this.subscribe(SYNCED_KEY, listener);
  }

  /** Told of every change, of any column. */
  subscribeAll(listener: Listener): () => void {
    return this.subscribe(ANY_KEY, listener);
  }

  private notify(key: string): void {
    this.listeners.get(key)?.forEach((listener) => listener());
    this.listeners.get(ANY_KEY)?.forEach((listener) => listener());
  }

  cards(key: string): readonly BoardEntry[] {
    return this.lists.get(key) ?? NO_CARDS;
  }

  pageState(key: string): PageState | undefined {
    return this.pages.get(key);
  }

  loadedPages(key: string): number {
    return this.loaded.get(key) ?? 1;
  }

  columnOrder(): readonly string[] {
    return this.order;
  }

  /** The column key holding the card, through the index. */
  columnOfCard(cardId: string | number): string | undefined {
    return this.index.get(String(cardId));
  }

  /** Every column's list, for scans and snapshots. */
  allLists(): ReadonlyMap<string, readonly BoardEntry[]> {
    return this.lists;
  }

  /** Sets a column's list, unless it holds the same entries; the index follows in place. */
  setCards(key: string, list: readonly BoardEntry[]): void {
    const held = this.cards(key);
    if (list === held || (list.length === held.length && list.every((entry, at) => entry === held[at]))) return;
    for (const entry of held) {
      const id = entryCardId(entry);
      if (id !== null && this.index.get(id) === key) this.index.delete(id);
    }
    for (const entry of list) {
      const id = entryCardId(entry);
      if (id !== null) this.index.set(id, key);
    }
    if (list.length === 0) this.lists.delete(key);
    else this.lists.set(key, list);
    this.notify(key);
  }

  setPageState(key: string, state: PageState): void {
    if (this.pages.get(key) === state) return;
    this.pages.set(key, state);
    this.notify(key);
  }

  /** Puts back a page state taken earlier; none removes the column's. */
  restorePageState(key: string, state: PageState | undefined): void {
    if (state) this.setPageState(key, state);
    else if (this.pages.delete(key)) this.notify(key);
  }

  /** Moves the column's total by `step`, never below 0. */
  shiftTotal(key: string, step: number): void {
    const state = this.pages.get(key);
    const total = Math.max(0, (state?.total ?? this.cards(key).length) + step);
    this.setPageState(key, { current_page: 1, last_page: 1, has_more: false, next_cursor: null, ...state, total });
  }

  setLoadedPages(key: string, pages: number): void {
    this.loaded.set(key, pages);
  }

  atLeastLoadedPages(key: string, pages: number): void {
    this.loaded.set(key, Math.max(this.loadedPages(key), pages));
  }

  /**
   * The visible columns changed: their keys become the order; loaded pages and lists are
   * kept (also for columns gone), page states only for the columns that stay. No column
   * empties everything.
   */
  setColumnOrder(keys: readonly string[]): void {
    if (keys.length === this.order.length && keys.every((key, at) => key === this.order[at])) return;
    if (keys.length === 0) {
      this.clear();
      return;
    }
    const kept = new Set(keys);
    for (const key of [...this.pages.keys()]) if (!kept.has(key)) this.pages.delete(key);
    this.order = keys;
    this.notify(ORDER_KEY);
  }

  /** How often the memory was emptied: columns fill their lists again from their queries. */
  clearCount(): number {
    return this.clears;
  }

  /** Empties the memory (an environment switch, or no visible column). */
  clear(): void {
    this.clears += 1;
    const keys = [...this.lists.keys(), ...this.pages.keys()];
    this.lists.clear();
    this.pages.clear();
    this.loaded.clear();
    this.index.clear();
    this.order = [];
    new Set(keys).forEach((key) => this.notify(key));
    this.notify(ORDER_KEY);
  }
}
