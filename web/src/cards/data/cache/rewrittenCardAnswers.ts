// Cached card answers rewritten by a change and taken back as `rewriteTakingBack` does; a card
// detail put back is stored again, so the offline copy shows what the page shows.

import type { QueryClient, QueryKey } from "@tanstack/react-query";
import { queryKeys } from "../../../core/query/queryKeys";
import { rewriteTakingBack } from "../../../core/query/rewrittenQueries";
import { mirrorCardDetail } from "../../../offline/mirrorRows";
import type { ServerRow } from "../../../offline/rowStamps";

const CARD_DETAIL = queryKeys.cardDataV2()[0];

export function rewriteCardAnswersTakingBack(client: QueryClient, prefixes: readonly QueryKey[], change: () => void): () => void {
  const takeBack = rewriteTakingBack(client, prefixes, change);
  return () => {
    for (const key of takeBack()) if (key[0] === CARD_DETAIL) mirrorCardDetail(client.getQueryData<{ card?: ServerRow }>(key));
  };
}
