import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { queryKeys } from "../../../../core/query/queryKeys";
import { listOpenActions } from "../../../../offline/actionEntities";
import { clearOfflineStore } from "../../../../offline/clearOfflineStore";
import { offlineDb } from "../../../../offline/offlineDb";
import { runQueue } from "../../../../offline/queue/runQueue";
import { fromServerRow } from "../../../../offline/rowStamps";
import { answerApi } from "../../../../test/apiAnswers";
import { emptyBoardFilter } from "../../../board/filters/boardFilter";
import type { BoardEntry } from "../../../board/boardEntries";
import { boardKey, columnKey, type BoardView } from "../../../board/boardQueries";
import { useMoveCardMutation, type CardMove } from "./useMoveCardMutation";

beforeEach(async () => {
  await clearOfflineStore();
});

afterEach(() => runQueue());

const VIEW: BoardView = { environmentId: 9, search: "", order: "asc", sortBy: "sort", filters: emptyBoardFilter(), from: null, to: null };
const UUID = "3b4c5d6e-7f80-4912-a3b4-c5d6e7f80912";
const LINKS = [{ id: 101, card_id: 1, environment_id: 9, pipeline_id: 1, sort_card: 0 }];
const CARD = { id: 1, uuid: UUID, title: "Proposta", pipeline_id: 1, card_pivots: LINKS };
const entry = (id: number, columnId: number, card: Record<string, unknown> = { id, uuid: `u-${id}`, title: `C${id}` }) =>
  ({ card_id: id, card_pivot_id: id + 100, pipeline_id: columnId, card }) as BoardEntry;
const MOVED = entry(1, 1, CARD);
const MOVE: CardMove = { cardId: "1", fromColumnId: 1, toColumnId: 2, toIndex: 1, pivotId: 101, entry: MOVED };

const pagesOf = (...entries: BoardEntry[]) => ({ pages: [{ cards: entries, total: entries.length }], pageParams: [1] });
const BOARD = { pipelines: [{ id: 1, cards: { data: [MOVED, entry(2, 1)], total: 2 } }, { id: 2, cards: { data: [entry(4, 2), entry(5, 2)], total: 2 } }] };
const SOURCE = pagesOf(MOVED, entry(2, 1));
const TARGET = pagesOf(entry(4, 2), entry(5, 2));
const DETAIL = { card: { ...CARD, card_pivots_filtered: LINKS } };

/** The board's answers cached, the card's row stored and the move answered by `answer` once released. */
async function setUp(answer: () => Response) {
  let release: () => void = () => undefined;
  const answered = new Promise<void>((resolve) => (release = resolve));
  answerApi({
    "PUT /card/order": async () => {
      await answered;
      return answer();
    },
  });
  await offlineDb.cards.put(fromServerRow(CARD));
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  client.setQueryData(boardKey(VIEW), BOARD);
  client.setQueryData(columnKey(VIEW, 1), SOURCE);
  client.setQueryData(columnKey(VIEW, 2), TARGET);
  client.setQueryData(queryKeys.cardDataV2(UUID), DETAIL);
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  const { result } = renderHook(() => useMoveCardMutation(VIEW), { wrapper });
  const stored = () => offlineDb.cards.where("serverId").equals(1).first();
  const ids = (key: readonly unknown[]) => (client.getQueryData(key) as { pages: { cards: BoardEntry[] }[] }).pages[0].cards.map((item) => item.card_id);
  return { client, result, release, stored, ids };
}

describe("a card moved on the board", () => {
  it("moves its stored row and the cached answers at once, and puts them back when refused, leaving a column refetched meanwhile alone", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const board = await setUp(() => HttpResponse.json({ message: "Coluna arquivada." }, { status: 422 }));
    act(() => board.result.current.mutate(MOVE));
    await waitFor(async () => expect(await board.stored()).toMatchObject({ pipeline_id: 2, card_pivots: [{ id: 101, pipeline_id: 2, sort_card: 1 }], dirty: 1 }));
    expect([board.ids(columnKey(VIEW, 1)), board.ids(columnKey(VIEW, 2))]).toEqual([[2], [4, 1, 5]]);
    expect(board.client.getQueryData(queryKeys.cardDataV2(UUID))).toMatchObject({ card: { pipeline_id: 2, card_pivots: [{ pipeline_id: 2 }], card_pivots_filtered: [{ pipeline_id: 2 }] } });
    const refetched = pagesOf(entry(4, 2), entry(6, 2));
    act(() => board.client.setQueryData(columnKey(VIEW, 2), refetched));
    board.release();
    await waitFor(() => expect(board.result.current.isError).toBe(true));
    await waitFor(async () => expect(await listOpenActions()).toEqual([]));
    expect(await board.stored()).toMatchObject({ pipeline_id: 1, card_pivots: LINKS, dirty: 0 });
    expect(board.client.getQueryData(boardKey(VIEW))).toEqual(BOARD);
    expect(board.client.getQueryData(columnKey(VIEW, 1))).toEqual(SOURCE);
    expect(board.client.getQueryData(columnKey(VIEW, 2))).toEqual(refetched);
    expect(board.client.getQueryData(queryKeys.cardDataV2(UUID))).toMatchObject({ card: { pipeline_id: 1, card_pivots: LINKS, card_pivots_filtered: LINKS } });
  });

  it("keeps the stored row in its new column, with no unconfirmed change left, once the server takes the move", async () => {
    const board = await setUp(() => HttpResponse.json({ to: { view_position: 1, view_total: 3 } }));
    act(() => board.result.current.mutate(MOVE));
    board.release();
    await waitFor(() => expect(board.result.current.isSuccess).toBe(true));
    await waitFor(async () => expect(await board.stored()).toMatchObject({ pipeline_id: 2, card_pivots: [{ pipeline_id: 2, sort_card: 1 }], dirty: 0 }));
    expect(board.ids(columnKey(VIEW, 2))).toEqual([4, 1, 5]);
  });
});
