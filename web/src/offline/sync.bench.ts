// Applying a synchronisation answer against the browser's IndexedDB, and patching one
// card in the cached queries of boards of growing size. Run with: npm run bench
import { QueryClient } from "@tanstack/react-query";
import { bench, describe } from "vitest";
import { applySyncChanges } from "./applySyncChanges";
import { installBoardQueryIndex } from "../cards/data/cache/boardQueryIndex";
import { patchCardEverywhere } from "../cards/cardCache";
import { offlineDb } from "./offlineDb";
import { fromServerRow, type LocalRow } from "./rowStamps";
import { parseSyncAnswer } from "./syncAnswer";

const ROWS = 10_000;
const GROUP = 2_000;

const serverCard = (id: number, title = `Card ${id}`) => ({ id, uuid: `card-${id}`, title, inputs: [{ id, value: "x" }] });

// Local rows 1..10,000: the first 2,000 change, the next 2,000 come unchanged, 2,000 are
// dirty, 2,000 are deleted and the rest are not in the answer; 2,000 new rows arrive.
function localTable(): LocalRow[] {
  return Array.from({ length: ROWS }, (_, index) => {
    const row = fromServerRow(serverCard(index + 1));
    return index >= 2 * GROUP && index < 3 * GROUP ? { ...row, dirty: 1 } : row;
  });
}

const range = (from: number, count: number) => Array.from({ length: count }, (_, index) => from + index);

const answer = parseSyncAnswer({
  data: {
    seq: 500,
    full_refetch_required: false,
    resources: {
      cards: {
        upserted: [
          ...range(1, GROUP).map((id) => serverCard(id, `Changed ${id}`)),
          ...range(GROUP + 1, GROUP).map((id) => serverCard(id)),
          ...range(2 * GROUP + 1, GROUP).map((id) => serverCard(id, `Server ${id}`)),
          ...range(ROWS + 1, GROUP).map((id) => serverCard(id)),
        ],
        deleted: range(3 * GROUP + 1, GROUP),
      },
    },
  },
});

describe("synchronisation", () => {
  bench(`apply ${ROWS} changes over ${ROWS} rows`, async () => void (await applySyncChanges(answer)), {
    iterations: 8,
    time: 0,
    warmupIterations: 1,
    warmupTime: 0,
    setup: async () => {
      await Promise.all([offlineDb.cards.clear(), offlineDb.syncState.clear()]);
      await offlineDb.cards.bulkPut(localTable());
    },
  });
});

// Boards of 50-card columns, each column also cached as its own query of 5 pages of 10.
const COLUMN = 50;
const PAGE = 10;

function cachedBoard(cards: number): QueryClient {
  const client = new QueryClient({ defaultOptions: { queries: { gcTime: Infinity } } });
  installBoardQueryIndex(client);
  const columns = Array.from({ length: cards / COLUMN }, (_, column) => ({
    id: column + 1,
    cards: { data: range(column * COLUMN + 1, COLUMN).map((id) => ({ card_id: id, pipeline_id: column + 1, card: serverCard(id) })), total: COLUMN },
  }));
  client.setQueryData(["environment-board", 1, 1, 8, "", "asc", "sort", {}, null, null], { pipelines: columns });
  for (const column of columns) {
    const pages = Array.from({ length: COLUMN / PAGE }, (_, page) => ({ cards: column.cards.data.slice(page * PAGE, (page + 1) * PAGE), total: COLUMN }));
    client.setQueryData(["pipeline-cards-by-column", 1, column.id, "", "asc", "sort", {}, {}, 8], { pages, pageParams: [] });
  }
  return client;
}

const clients = new Map<number, QueryClient>();
const boardOf = (cards: number) => {
  let client = clients.get(cards);
  if (!client) clients.set(cards, (client = cachedBoard(cards)));
  return client;
};

let round = 0;
const retitle = (card: Record<string, unknown>) => ({ ...card, title: `Round ${round}` });

describe.each([1_000, 10_000, 100_000])("patching one card on a board of %i cards", (cards) => {
  const middle = cards / 2 + 7;
  const options = { time: 500, warmupTime: 300, setup: () => void boardOf(cards) };
  bench(
    "through the index",
    async () => {
      round += 1;
      patchCardEverywhere(boardOf(cards), { cardId: middle }, retitle);
    },
    options,
  );
  bench(
    "by the fall-back walk (uuid only)",
    async () => {
      round += 1;
      patchCardEverywhere(boardOf(cards), { cardUuid: `card-${middle}` }, retitle);
    },
    { ...options, time: 300 },
  );
});
