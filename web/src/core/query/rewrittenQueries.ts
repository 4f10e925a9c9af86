// The cached answers a change rewrites, each kept with what it held before: taking the change
// back puts back only the answers still as the change left them; one rewritten since (a live
// event, a refetch) is left as it is, to the refetch that follows.

import type { QueryClient, QueryKey } from "@tanstack/react-query";

interface Rewritten {
  key: QueryKey;
  before: unknown;
  after: unknown;
}

/** Runs `change` over the answers under the prefixes; answers how to take it back. */
export function rewriteTakingBack(client: QueryClient, prefixes: readonly QueryKey[], change: () => void): () => void {
  const held = prefixes.flatMap((queryKey) => client.getQueriesData({ queryKey }));
  change();
  const rewritten: Rewritten[] = [];
  for (const [key, before] of held) {
    const after = client.getQueryData(key);
    if (after !== before) rewritten.push({ key, before, after });
  }
  return () => {
    for (const { key, before, after } of rewritten) if (client.getQueryData(key) === after) client.setQueryData(key, before);
  };
}
