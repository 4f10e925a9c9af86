// One piece of work at a time per chain on this page: a change is shown and its action
// stored, or a failure settled with the rest of its chain, never one inside the other.
// So an action stored while its chain's head is failing is canceled with the chain, and
// one written after the failure is a new start over the row the failure put back.

import { KeyedWrites } from "../keyedWrites";

const turns = new KeyedWrites();

/** Runs `work` once every earlier turn of the chain has ended; answers what it answers. */
export async function inChainTurn<T>(chainKey: string, work: () => Promise<T>): Promise<T> {
  let result: T | undefined;
  await turns.run([chainKey], async () => {
    result = await work();
  });
  return result as T;
}
