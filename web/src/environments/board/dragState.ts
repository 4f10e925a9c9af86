// Whether a card or column drag runs, and the moves remembered for cards dropped while
// still being created (sent once the card is confirmed). The board reads this state; drag
// and drop sets it. A move in flight is known by the move mutation's key.

import { useSyncExternalStore } from "react";

export interface RememberedMove {
  cardId: string;
  fromColumnKey: string;
}

interface DragState {
  dragging: boolean;
  remembered: ReadonlyMap<string, RememberedMove>;
}

let state: DragState = { dragging: false, remembered: new Map() };
const listeners = new Set<() => void>();

function set(next: Partial<DragState>): void {
  state = { ...state, ...next };
  listeners.forEach((listener) => listener());
}

export const dragState = {
  isDragging: (): boolean => state.dragging,
  subscribe(listener: () => void): () => void {
    listeners.add(listener);
    return () => listeners.delete(listener);
  },
  setDragging: (dragging: boolean) => set({ dragging }),
  /** Keeps the first drop's source column: the card is created in that one. */
  remember(move: RememberedMove): void {
    if (state.remembered.has(move.cardId)) return;
    set({ remembered: new Map(state.remembered).set(move.cardId, move) });
  },
  /** The move remembered for the card, forgotten as it is taken. */
  take(cardId: string): RememberedMove | undefined {
    const move = state.remembered.get(cardId);
    if (move) {
      const remembered = new Map(state.remembered);
      remembered.delete(cardId);
      set({ remembered });
    }
    return move;
  },
};

/** The move mutation's key: while one is pending the board merges no answer. */
export const moveCardMutationKey = (environmentId: number | string) => ["move-card", environmentId] as const;

export function useIsDragging(): boolean {
  return useSyncExternalStore(dragState.subscribe, dragState.isDragging);
}
