// Writes applied one after another per key, in the order they were asked for, so that a
// late write never lands before an earlier one of the same record.

export class KeyedWrites {
  private readonly tails = new Map<string, Promise<void>>();

  /** Runs the write once every earlier write of these keys has settled. */
  run(keys: readonly string[], write: () => Promise<void>): Promise<void> {
    const earlier = keys.map((key) => this.tails.get(key)?.catch(() => undefined));
    const next = Promise.all(earlier).then(write);
    for (const key of keys) this.tails.set(key, next);
    const forget = () => {
      for (const key of keys) if (this.tails.get(key) === next) this.tails.delete(key);
    };
    next.then(forget, forget);
    return next;
  }
}
