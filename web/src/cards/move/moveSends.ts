// The queued moves of a card: in the board, to another environment (the card or a
// subtask), under another card, and its links to other environments' columns (pivots).

import { addCardPivot, moveCardEnvironment, moveCardInBoard, moveSubtaskEnvironment, moveUnderCard, updatePivotColumn } from "../cardApi";
import type { Id } from "../cardRequestRules";
import type { Send } from "../data/cardSend";
import { resolveCardServerId } from "../../offline/actionTargets";
import { confirmLocalCardPivot } from "../../offline/confirmedRows";
import type { ActionPayload } from "../../offline/actionEntities";
import { isRecord } from "../../kit/isRecord";

const environmentMove = async (payload: ActionPayload, cardId: () => Promise<number>) => ({
  card_id: await cardId(),
  pipeline_id: payload.pipelineId as Id,
  destination_environment_id: payload.destinationEnvironmentId as Id,
  options: payload.options as { copy_data?: boolean; copy_files?: boolean } | undefined,
});

export const MOVE_SENDS: Record<string, Send> = {
  "move-environment": async (p, cardId) => moveCardEnvironment(await environmentMove(p, cardId)),
  "subtask-move-environment": async (p, cardId) => moveSubtaskEnvironment(await environmentMove(p, cardId)),
  "become-subtask": async (p, cardId) => moveUnderCard(await cardId(), p.pipelineId as Id | null, await resolveCardServerId(p.parentCardId)),
  "pivot-column-update": (p) => updatePivotColumn(p.pivotId as Id, Number(p.pipelineId), "0"),
  "pivot-create": async (p, cardId) => {
    const id = await cardId();
    const answer = await addCardPivot({
      card_id: id,
      environment_id: p.environmentId as Id,
      pipeline_id: p.pipelineId as Id,
      sort_card: 0,
      default_environment: p.defaultEnvironment as number | undefined,
    });
    const link = isRecord(answer) && isRecord(answer.card_pivot) ? answer.card_pivot : null;
    if (link?.id !== undefined) {
      await confirmLocalCardPivot({
        id: link.id,
        card_id: id,
        pipeline_id: link.pipeline_id ?? p.pipelineId,
        environment_id: Number(p.environmentId),
        default_environment: Number(p.defaultEnvironment),
        sort_card: link.sort_card ?? 0,
      });
    }
    return answer;
  },
  move: (p) =>
    moveCardInBoard({
      ...(isRecord(p.view) ? p.view : {}),
      pipeline_id: p.toPipelineId as Id,
      to_position: p.toPosition as number,
      card_pivots_id: p.cardPivotId as Id,
    }),
};
