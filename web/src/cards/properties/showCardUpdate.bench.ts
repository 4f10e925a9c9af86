// The optimistic step of one field edit (cancel, snapshot, patch everywhere, "card-updated"),
// in Chromium, with a board answer, the column pages and the card feed holding 10,000
// cards across 20 columns, plus the edited card's detail. Each run edits another card.
// Run with: npm run bench
import { bench, describe } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { BOARD_COLUMNS, BOARD_ENVIRONMENT, CARDS_PER_COLUMN, cardId, filledBoardClient, pagesOf } from "../testing/boardCachesFixture";
import { showCardUpdate } from "./useUpdateCardMutation";

const { client, columns } = filledBoardClient();
client.setQueryData(queryKeys.environmentCards(BOARD_ENVIRONMENT, "feed"), pagesOf(columns.flat()));
let edited = 0;

describe("one field edit, shown at once", () => {
  bench(
    "10,000 cards in 20 columns: board, column pages and card feed",
    async () => {
      const c = edited % BOARD_COLUMNS;
      const m = (Math.floor(edited / BOARD_COLUMNS) * 7) % CARDS_PER_COLUMN;
      edited += 1;
      const id = cardId(c, m);
      client.setQueryData(queryKeys.cardDataV2(`card-${id}`), { card: { id, uuid: `card-${id}`, priority: null } });
      await showCardUpdate(client, id, `card-${id}`, { priority: edited % 2 ? "Alta" : "", userId: 1 });
    },
    { iterations: 100, time: 0, warmupIterations: 5 },
  );
});
