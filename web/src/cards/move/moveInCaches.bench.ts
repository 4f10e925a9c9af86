// The cache side of moving one card to another environment, in Chromium, with a board
// answer and the column pages holding 10,000 cards across 20 columns (each card in both),
// plus the moved card's detail. Each run moves another card. Run with: npm run bench
import { bench, describe } from "vitest";
import { queryKeys } from "../../core/query/queryKeys";
import { BOARD_COLUMNS, BOARD_ENVIRONMENT, CARDS_PER_COLUMN, cardId, columnId, filledBoardClient } from "../testing/boardCachesFixture";
import { moveCardInCaches } from "./moveInCaches";
import { pipelineColumnsKey } from "./usePipelineColumns";

const TARGET_ENVIRONMENT = 12;
const { client } = filledBoardClient();
client.setQueryData(pipelineColumnsKey(TARGET_ENVIRONMENT), { pipelines: [{ id: 7001, name: "Destino" }] });
let moved = 0;

describe("moving a card in the caches", () => {
  bench(
    "10,000 cards in 20 columns: board and column pages",
    () => {
      const c = moved % BOARD_COLUMNS;
      const m = Math.floor(moved / BOARD_COLUMNS) * 7 % CARDS_PER_COLUMN;
      moved += 1;
      const id = cardId(c, m);
      client.setQueryData(queryKeys.cardDataV2(`card-${id}`), { card: { id, uuid: `card-${id}`, card_pivots: [{ id: 1, pipeline_id: columnId(c), environment_id: BOARD_ENVIRONMENT }] } });
      moveCardInCaches(client, { target: { cardId: id }, sourcePipelineId: columnId(c), pipelineId: 7001, environmentId: TARGET_ENVIRONMENT });
    },
    { iterations: 100, time: 0, warmupIterations: 5 },
  );
});
