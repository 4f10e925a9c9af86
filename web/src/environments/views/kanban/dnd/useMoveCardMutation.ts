// The card move on the board: the stored card row moved to the target column, then the move
// shown in the board answer, the two columns' pages and the card's detail, queued as the
// card op "move" and awaited, then placed where the server put it in the view. A refused
// move is taken back through the queue's undo: the row as it was, and each answer the move
// rewrote unless it changed since. While it is pending the board merges no answer (its
// mutation key).

import { useMutation, useQueryClient, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { queryKeys } from "../../../../core/query/queryKeys";
import { changeCardLocally, queueCardUpdate, restoreCardLocally } from "../../../../cards/cardWrites";
import { applyServerCard, cancelQueries, idText, rewriteCardAnswersTakingBack, type Fields } from "../../../../cards/cardCache";
import type { LocalChange } from "../../../../offline/queuedWrite";
import type { BoardEntry } from "../../../board/boardEntries";
import { boardKey, columnKey, requestFilters, type BoardView } from "../../../board/boardQueries";
import { moveCardMutationKey } from "../../../board/dragState";
import { moveInBoardAnswer, moveInCardDetail, moveInColumnPages, placeInBoardAnswer, placeInColumnPages, type CardMovePlace } from "./moveCaches";
import { isRecord } from "../../../../kit/isRecord";
import { answeredCard } from "../../../../cards/cardOfAnswer";

export interface CardMove {
  cardId: string;
  fromColumnId: number;
  toColumnId: number;
  /** The position sent: 0 under another sort, the final index under the custom order. */
  toIndex: number;
  /** Where the card shows meanwhile under another sort. */
  displayIndex?: number;
  pivotId: number;
  entry: BoardEntry;
}

const detailKey = (entry: BoardEntry) => queryKeys.cardDataV2(typeof entry.card.uuid === "string" ? entry.card.uuid : undefined);

function concernedKeys(view: BoardView, move: CardMove): QueryKey[] {
  return [boardKey(view), columnKey(view, move.fromColumnId), columnKey(view, move.toColumnId)];
}

/** The view the server places the card under. */
export const moveView = (view: BoardView) => ({ sort_by: view.sortBy, order: view.order, search: view.search, filters: requestFilters(view.filters, view.from, view.to) });

/** The move in the board answer, the two columns' pages and the card's detail. */
export function showMove(client: QueryClient, view: BoardView, move: CardMove): void {
  const place: CardMovePlace = { cardId: move.cardId, toColumnId: move.toColumnId, index: move.displayIndex ?? move.toIndex, entry: move.entry };
  client.setQueryData(boardKey(view), (data: unknown) => (data === undefined ? data : moveInBoardAnswer(data, place)));
  for (const columnId of new Set([move.fromColumnId, move.toColumnId])) {
    client.setQueryData(columnKey(view, columnId), (data: unknown) => (data === undefined ? data : moveInColumnPages(data, place, columnId === move.toColumnId)));
  }
  client.setQueryData(detailKey(move.entry), (data: unknown) => (data === undefined ? data : moveInCardDetail(data, move.toColumnId)));
}

/** The stored card row in the target column: its column, and the moved link's column and place where the row keeps them. */
function rowInColumn(move: CardMove): (row: Fields) => Fields {
  const relink = (link: unknown) => {
    if (!isRecord(link) || idText(link.id) !== String(move.pivotId)) return link;
    return { ...link, pipeline_id: move.toColumnId, ...("sort_card" in link ? { sort_card: move.toIndex } : {}) };
  };
  return (row) => {
    const moved: Fields = { ...row, pipeline_id: move.toColumnId };
    for (const links of ["card_pivots", "card_pivots_filtered"]) if (Array.isArray(row[links])) moved[links] = row[links].map(relink);
    return moved;
  };
}

/**
 * The move as the queue's local change: the stored row read and moved before any cached
 * answer, then the answers rewritten; the card before it kept as the action's previous state.
 * `undo` puts the row back, and each answer the move rewrote unless it changed since.
 */
function localMove(client: QueryClient, view: BoardView, move: CardMove): LocalChange {
  const keys = [...concernedKeys(view, move), detailKey(move.entry)];
  let stored: Fields | null = null;
  let takeBack: () => void = () => undefined;
  return {
    write: async () => {
      const cached = client.getQueryData<{ card?: unknown }>(detailKey(move.entry))?.card;
      stored = await changeCardLocally(Number(move.cardId), rowInColumn(move));
      await cancelQueries(client, keys);
      takeBack = rewriteCardAnswersTakingBack(client, keys, () => showMove(client, view, move));
      return stored ?? (isRecord(cached) ? { ...cached } : null);
    },
    undo: async () => {
      if (stored) await restoreCardLocally(stored);
      takeBack();
    },
  };
}

function placeAnswer(client: QueryClient, view: BoardView, move: CardMove, answer: unknown): void {
  if (!isRecord(answer)) return;
  const card = answeredCard(answer);
  if (card) applyServerCard(client, card);
  const to = isRecord(answer.to) ? answer.to : {};
  if (typeof to.view_position !== "number") return;
  const place = { cardId: move.cardId, toColumnId: move.toColumnId, viewPosition: to.view_position, viewTotal: typeof to.view_total === "number" ? to.view_total : null };
  client.setQueryData(boardKey(view), (data: unknown) => (data === undefined ? data : placeInBoardAnswer(data, place)));
  client.setQueryData(columnKey(view, move.toColumnId), (data: unknown) => (data === undefined ? data : placeInColumnPages(data, place)));
}

/** Sends the move through the queue; answers the server's answer, or nothing while it waits offline. */
async function sendMove(client: QueryClient, view: BoardView, move: CardMove): Promise<unknown> {
  const payload = { op: "move", cardId: Number(move.cardId), cardPivotId: move.pivotId, toPipelineId: move.toColumnId, toPosition: move.toIndex, view: moveView(view) };
  const { outcome } = await queueCardUpdate(payload, localMove(client, view, move));
  const settled = await outcome;
  return settled.status === "confirmed" ? settled.answer : undefined;
}

export function useMoveCardMutation(view: BoardView) {
  const client = useQueryClient();
  return useMutation<unknown, unknown, CardMove>({
    mutationKey: moveCardMutationKey(view.environmentId),
    networkMode: "always",
    mutationFn: (move) => sendMove(client, view, move),
    onSuccess: (answer, move) => placeAnswer(client, view, move, answer),
    onError: (error) => console.error("Erro ao mover card:", error),
    onSettled: (_answer, _error, move) => {
      const keys = [...concernedKeys(view, move), queryKeys.cardDataV2(), queryKeys.environmentBoard(view.environmentId), queryKeys.pipelineCardsByColumn(view.environmentId)];
      for (const queryKey of keys) void client.invalidateQueries({ queryKey, refetchType: "none" });
    },
  });
}
