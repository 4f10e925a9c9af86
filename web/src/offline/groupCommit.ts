// Group commit: while one batch is being applied, the items asked for meanwhile gather and
// go together in the next batch, so a thousand requests made at once cost a few
// transactions, not a thousand.

/** Wraps `apply` (which must not reject) so that each call's item goes in the next batch; a call settles when its batch is applied. */
export function groupCommit<T>(apply: (items: T[]) => Promise<void>): (item: T) => Promise<void> {
  let applying: Promise<void> | null = null;
  let gathering: { items: T[]; applied: Promise<void> } | null = null;

  function start(items: T[]): Promise<void> {
    const applied: Promise<void> = apply(items).finally(() => {
      if (applying === applied) applying = null;
    });
    applying = applied;
    return applied;
  }

  return (item) => {
    if (!applying) return start([item]);
    if (!gathering) {
      const items: T[] = [];
      const applied = applying.then(() => {
        gathering = null;
        return start(items);
      });
      gathering = { items, applied };
    }
    gathering.items.push(item);
    return gathering.applied;
  };
}
