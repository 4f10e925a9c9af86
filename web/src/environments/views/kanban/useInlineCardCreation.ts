// Creating a card from a column's inline form through the card-create mutation: the
// temporary card goes to the top or the end of the column's list in the board memory
// (unless the mutation put it nowhere) and the column's total grows; once created it
// takes the server's ids wherever it was dragged meanwhile, the move of such a drop is
// sent, and details opened on it follow; a failure takes it out again.

import { useCallback } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { useCreateCardMutation } from "../../../cards/createTask";
import { useTaskDetails } from "../../../cards/TaskDetailsProvider";
import { useAuth } from "../../../core/session/AuthProvider";
import { newUuid } from "../../../core/uuid";
import { toast } from "../../../kit/toast";
import type { Pipeline } from "../../records/boardRecords";
import { entryCardId, type BoardEntry } from "../../board/boardEntries";
import type { BoardMemory } from "../../board/boardMemory";
import { useSendRememberedMove } from "./dnd/BoardDnd";
import { dragState } from "../../board/dragState";

interface InlineCreation {
  memory: BoardMemory;
  columnKey: string;
  column: Pipeline;
  environment: { id: number; name?: string | null } | null;
}

type Created = { cardId: number | string; cardPivotId: number | string; card: unknown };

const isTemporary = (temporaryId: number) => (entry: BoardEntry) => entryCardId(entry) === String(temporaryId);

function serverUuidOf(created: Created, fallback: string): string {
  const uuid = typeof created.card === "object" && created.card !== null ? (created.card as { uuid?: unknown }).uuid : undefined;
  return typeof uuid === "string" && uuid !== "" ? uuid : fallback;
}

const withServerIds = (entry: BoardEntry, created: Created): BoardEntry => ({
  ...entry,
  card_id: created.cardId,
  card_pivot_id: created.cardPivotId,
  card: { ...entry.card, id: created.cardId as number, uuid: serverUuidOf(created, entry.card.uuid) },
});

export function useInlineCardCreation({ memory, columnKey, column, environment }: InlineCreation): (name: string, top: boolean) => void {
  const { t } = useTranslation();
  const { mutate } = useCreateCardMutation();
  const { replaceTaskUuid } = useTaskDetails();
  const { user } = useAuth();
  const userId = user?.id ?? null;
  const sendRememberedMove = useSendRememberedMove();

  return useCallback(
    (name: string, top: boolean) => {
      const uuid = newUuid();
      /** Changes the temporary entry in the column holding it now (a drop may have moved it); answers the new entry. */
      const replaceTemporary = (temporaryId: number, change: (entry: BoardEntry) => BoardEntry | null): BoardEntry | null => {
        const key = memory.columnOfCard(String(temporaryId)) ?? columnKey;
        const cards = memory.cards(key);
        const held = cards.find(isTemporary(temporaryId));
        if (!held) return null;
        const changed = change(held);
        memory.setCards(
          key,
          cards.flatMap((entry) => (entry === held ? (changed ?? []) : [entry])),
        );
        return changed;
      };
      mutate(
        {
          cardUuid: uuid,
          nameTask: name,
          user_id: userId,
          pipeline_id_selected: column.id,
          ...(column.is_optimistic ? { pipelineUuid: column.uuid } : {}),
          environment_id: environment?.id ?? null,
          top,
          pipelineMeta: { color: column.color ?? null, name: column.name },
          environmentName: environment?.name ?? null,
          onOptimisticInsert: (entry, temporaryId, inserted) => {
            const cards = memory.cards(columnKey);
            if (inserted && !cards.some(isTemporary(temporaryId))) memory.setCards(columnKey, top ? [entry as BoardEntry, ...cards] : [...cards, entry as BoardEntry]);
            memory.shiftTotal(columnKey, 1);
          },
          onOptimisticSuccess: (temporaryId, created, inserted) => {
            const serverUuid = serverUuidOf(created, uuid);
            replaceTaskUuid(`temp-${temporaryId}`, serverUuid);
            if (serverUuid !== uuid) replaceTaskUuid(uuid, serverUuid);
            const confirmed = inserted ? replaceTemporary(temporaryId, (entry) => withServerIds(entry, created)) : null;
            if (confirmed) sendRememberedMove(String(temporaryId), confirmed);
            toast.success(t("task_created_successfully", "Tarefa criada com sucesso!"));
          },
          onOptimisticError: (temporaryId) => {
            dragState.take(String(temporaryId));
            const holder = memory.columnOfCard(String(temporaryId)) ?? columnKey;
            replaceTemporary(temporaryId, () => null);
            memory.shiftTotal(holder, -1);
          },
        },
        { onError: () => toast.error(t("error_creating_task", "Erro ao criar tarefa")) },
      );
    },
    [mutate, memory, columnKey, column, environment?.id, environment?.name, userId, replaceTaskUuid, sendRememberedMove, t],
  );
}
