// The cached answers a change rewrites, each kept with what it held before: taking the change
// back puts back only the answers still as the change left them; one rewritten since (a live
// event, a refetch) is left as it is, to the refetch that follows.

import type { QueryClient, QueryKey } from "@tanstack/react-query";

interface Rewritten {
  key: QueryKey;
  before: unknown;
  after: unknown;
}

/** Runs `change` over the answers under the prefixes; answers how to take it back, which answers the keys it put back. */
export function rewriteTakingBack(client: QueryClient, prefixes: readonly QueryKey[], change: () => void): () => QueryKey[] {
  const held = prefixes.flatMap((queryKey) => client.getQueriesData({ queryKey }));
  change();
  const rewritten: Rewritten[] = [];
  for (const [key, before] of held) {
    const after = client.getQueryData(key);
    if (after !== before) rewritten.push({ key, before, after });
  }
  return () => {
    const putBack = rewritten.filter(({ key, after }) => client.getQueryData(key) === after);
    for (const { key, before } of putBack) client.setQueryData(key, before);
    return putBack.map(({ key }) => key);
  };
}
