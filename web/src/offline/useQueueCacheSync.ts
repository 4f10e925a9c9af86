// The bridge from the action queue's events to the query cache. Bridges nothing until
// the card and column actions are built.

export function useQueueCacheSync(): void {
  // no queued card or column actions yet
}
