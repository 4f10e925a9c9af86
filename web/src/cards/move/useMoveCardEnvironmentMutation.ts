// Moving a card to a column of another environment, and a subtask out from under its parent
// into one: shown at once, queued ("move-environment", "subtask-move-environment") and put
// back with the server's reason when refused.

import { useMutation, useQueryClient, type QueryClient, type QueryKey } from "@tanstack/react-query";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { queryKeys } from "../../core/query/queryKeys";
import { toast } from "../../kit/toast";
import { cardFieldViaQueue } from "../data/cardActions";
import { applyServerCard, cancelQueries, refreshCardDetail, restoreCardQueries, snapshotQueries, type CardQuerySnapshot } from "../cardCache";
import { dispatchCardEvent } from "../cardWindowEvents";
import { columnPagesWithout, cardMatcher, rewriteQueries } from "./cardCacheSurgery";
import { moveCardInCaches } from "./moveInCaches";
import { isRecord } from "../../kit/isRecord";
import { answeredCard } from "../cardOfAnswer";

export interface MoveCardVariables {
  cardId: number | string;
  pipelineId: number;
  environmentId: number;
  sourcePipelineId?: number | string | null;
  options: { copy_data: boolean; copy_files: boolean };
}

export interface MoveSubtaskVariables extends MoveCardVariables {
  parentCardId: number | string;
}

type Context = { snapshot: CardQuerySnapshot };

const CARD_MOVE_KEYS: readonly QueryKey[] = [queryKeys.pipelineCardsByColumn(), queryKeys.pipelinesCards(), queryKeys.cardDataV2(), queryKeys.environmentBoard()];

/** A uuid stays text; anything else is the server id. */
const queuedRef = (cardId: number | string) => (typeof cardId === "string" && cardId.includes("-") ? cardId : Number(cardId));

/** The server's reason for a refused move, else the failure's own, else the generic one. */
export function moveFailureText(error: unknown): string {
  const response = isRecord(error) && isRecord(error.response) ? error.response : null;
  const body = response && isRecord(response.data) ? response.data : null;
  for (const text of [body?.message, body?.error, error instanceof Error ? error.message : null]) if (typeof text === "string" && text) return text;
  return "Erro ao mover tarefa.";
}

function queuedMove(op: string, variables: MoveCardVariables) {
  return cardFieldViaQueue({
    op,
    cardId: queuedRef(variables.cardId),
    pipelineId: variables.pipelineId,
    destinationEnvironmentId: variables.environmentId,
    options: variables.options,
  });
}

async function answerOf(outcome: Promise<{ status: string; answer?: unknown }>): Promise<unknown> {
  const settled = await outcome;
  return settled.status === "confirmed" ? settled.answer : undefined;
}

function useMoveTexts() {
  const { t } = useTranslation();
  return {
    moved: () => toast.success(t("task_moved_successfully", "Tarefa movida com sucesso!")),
    failed: (error: unknown) => toast.error(t("move_task_failed", "Falha ao mover tarefa"), { description: moveFailureText(error) }),
  };
}

function announceMove(variables: MoveCardVariables) {
  const from = variables.sourcePipelineId;
  dispatchCardEvent("card-moved-environment", {
    cardId: String(variables.cardId),
    fromPipelineId: from === null || from === undefined ? null : String(from),
    toPipelineId: String(variables.pipelineId),
  });
}

async function taken(client: QueryClient, keys: readonly QueryKey[]): Promise<Context> {
  await cancelQueries(client, keys);
  return { snapshot: snapshotQueries(client, keys) };
}

export function useMoveCardEnvironmentMutation() {
  const client = useQueryClient();
  const texts = useMoveTexts();
  return useMutation<unknown, unknown, MoveCardVariables, Context>({
    networkMode: "always",
    onMutate: async (variables) => {
      const context = await taken(client, CARD_MOVE_KEYS);
      moveCardInCaches(client, { target: { cardId: variables.cardId }, ...variables });
      return context;
    },
    mutationFn: (variables) => answerOf(queuedMove("move-environment", variables)),
    onSuccess: (answer, variables) => {
      const card = answeredCard(answer);
      if (card) applyServerCard(client, card);
      if (typeof card?.uuid === "string") void refreshCardDetail(client, card.uuid);
      announceMove(variables);
      texts.moved();
    },
    onError: (error, _variables, context) => {
      if (context) restoreCardQueries(client, context.snapshot);
      texts.failed(error);
    },
    onSettled: () => {
      for (const queryKey of CARD_MOVE_KEYS) void client.invalidateQueries({ queryKey });
    },
  });
}

export function useMoveSubtaskEnvironmentMutation() {
  const client = useQueryClient();
  const texts = useMoveTexts();
  const keysOf = (variables: MoveSubtaskVariables) => [queryKeys.pipelinesCards(), queryKeys.pipelineCardsByColumn(), queryKeys.subtask(variables.parentCardId)];
  return useMutation<unknown, unknown, MoveSubtaskVariables, Context>({
    networkMode: "always",
    onMutate: async (variables) => {
      const context = await taken(client, keysOf(variables));
      const matches = cardMatcher({ cardId: variables.cardId });
      rewriteQueries(client, queryKeys.subtask(variables.parentCardId), (data) => columnPagesWithout(data, matches));
      return context;
    },
    mutationFn: (variables) => answerOf(queuedMove("subtask-move-environment", variables)),
    onSuccess: (answer, variables) => {
      const card = answeredCard(answer);
      const uuid = card?.uuid ?? (isRecord(card?.card) ? card.card.uuid : undefined);
      if (typeof uuid === "string") void refreshCardDetail(client, uuid);
      announceMove(variables);
      texts.moved();
    },
    onError: (error, _variables, context) => {
      if (context) restoreCardQueries(client, context.snapshot);
      texts.failed(error);
    },
    onSettled: (_answer, _error, variables) => {
      void client.invalidateQueries({ queryKey: queryKeys.environmentBoard() });
      void client.invalidateQueries({ queryKey: queryKeys.pipelineCardsByColumn() });
      void client.invalidateQueries({ queryKey: queryKeys.pipelinesCards() });
      void client.invalidateQueries({ queryKey: queryKeys.subtask(variables.parentCardId), refetchType: "all" });
      void client.invalidateQueries({ queryKey: queryKeys.subtask() });
    },
  });
}
