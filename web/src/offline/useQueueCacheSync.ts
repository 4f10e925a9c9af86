// The bridge from the action queue's events to the query cache. Bridges nothing until
// the card and column actions are built; a failed or withdrawn action's cache rollback
// is not run here but with the rest of its undo (queue/changeUndo.ts).

export function useQueueCacheSync(): void {
  // no queued card or column actions yet
}
