// What the places box changes: a place's column, a new place in another environment, a
// share taken away and a copy of the card under another task. Each is shown at once where
// it can be, confirmed by the server and put back when refused (a queued change through the
// queue's undo). One place at a time is busy.

import { useQueryClient } from "@tanstack/react-query";
import { useRef, useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { useAuth } from "../../../core/session/AuthProvider";
import { queryKeys } from "../../../core/query/queryKeys";
import { toast } from "../../../kit/toast";
import { queueCardField } from "../../data/cardActions";
import { applyServerCard, cancelQueries, findCachedCard, invalidateCardScopes, rewriteCardAnswersTakingBack, type Fields } from "../../cardCache";
import type { LocalChange } from "../../../offline/queuedWrite";
import { deleteCardPivot, fetchFirstColumn } from "../../cardApi";
import { placeEnvironmentId } from "../../cardPlaces";
import type { Card, CardPivot } from "../../cardRecords";
import { useCreateCardMutation } from "../../create/useCreateCardMutation";
import { serverMessage } from "../usePanelSave";
import { isRealPlace } from "./boxPlaces";
import { addProvisionalPivot, moveBetweenColumns, putAtColumnTop, replacePivot, setPivotColumn } from "./placeCaches";
import type { SharingEnvironment } from "./placeQueries";
import { isRecord } from "../../../kit/isRecord";
import { answeredCard } from "../../cardOfAnswer";

export const OFFLINE_SHARE = "Sem conexão: compartilhe o card quando estiver online.";

const isOnline = () => typeof navigator === "undefined" || navigator.onLine;

/** The server's `message` or `error`, else the failure's own text, else the fallback. */
function failureText(error: unknown, fallback: string): string {
  return serverMessage(error) ?? (error instanceof Error && error.message ? error.message : fallback);
}

export interface PlaceColumn {
  id: number;
  name?: string;
  [field: string]: unknown;
}

export function usePlaceChanges(card: Card, originEnvironmentId: number | undefined, sharing: ReadonlyMap<number, SharingEnvironment> | undefined) {
  const { t } = useTranslation();
  const client = useQueryClient();
  const { user } = useAuth();
  const create = useCreateCardMutation();
  const busyRef = useRef<string | null>(null);
  const [busy, setBusy] = useState<string | null>(null);
  const target = { cardId: card.id, cardUuid: card.uuid };

  /** Runs one change while nothing else runs; the busy key names the place (or "share"). */
  const exclusive = async (key: string, work: () => Promise<void>) => {
    if (busyRef.current !== null) return;
    busyRef.current = key;
    setBusy(key);
    try {
      await work();
    } finally {
      busyRef.current = null;
      setBusy(null);
    }
  };

  /**
   * A place change as the queue's local change: the environment's board answers and the
   * card's details rewritten, the card before it kept as the action's previous state; undo
   * puts back each answer still as the change left it.
   */
  const localPlace = (environmentId: number, show: () => void): LocalChange => {
    const keys = [queryKeys.environmentBoard(environmentId), queryKeys.pipelineCardsByColumn(environmentId), queryKeys.cardDataV2()];
    let takeBack: () => void = () => undefined;
    return {
      write: async () => {
        const cached = findCachedCard(client, "cardDataV2", target);
        await cancelQueries(client, keys);
        takeBack = rewriteCardAnswersTakingBack(client, keys, show);
        return cached ? { ...cached } : null;
      },
      undo: () => takeBack(),
    };
  };

  const queuedPlace = async (payload: Fields, local: LocalChange) => (await queueCardField({ ...payload, cardId: card.id }, local)).outcome;

  const addPlace = async (environmentId: number, column: PlaceColumn) => {
    const environment = sharing?.get(environmentId) ?? { id: environmentId };
    const provisional: CardPivot = {
      id: -environmentId,
      card_id: card.id,
      environment_id: environmentId,
      pipeline_id: column.id,
      default_environment: originEnvironmentId ?? null,
      sort_card: 0,
      shows_on_board: true,
      environment: { ...environment, id: environmentId },
      column,
    };
    const local = localPlace(environmentId, () => {
      addProvisionalPivot(client, target, provisional);
      putAtColumnTop(client, environmentId, column.id, card as Fields);
    });
    try {
      const outcome = await queuedPlace({ op: "pivot-create", environmentId, pipelineId: column.id, defaultEnvironment: originEnvironmentId }, local);
      const answer = outcome.status === "confirmed" && isRecord(outcome.answer) ? outcome.answer : null;
      const server = answeredCard(answer);
      if (server) applyServerCard(client, server);
      if (answer && isRecord(answer.card_pivot)) replacePivot(client, target, -environmentId, answer.card_pivot);
      toast.success(t("environment_added", "Ambiente adicionado!"));
    } catch (error) {
      toast.error(t("error_adding_environment", "Erro ao adicionar ambiente"), { description: failureText(error, "Erro ao adicionar ambiente.") });
    } finally {
      void invalidateCardScopes(client);
    }
  };

  const moveColumn = async (place: CardPivot, environmentId: number, column: PlaceColumn) => {
    const local = localPlace(environmentId, () => {
      moveBetweenColumns(client, environmentId, place.pipeline_id, column.id, target, card as Fields);
      setPivotColumn(client, target, place.id as number, column.id, column);
    });
    try {
      await queuedPlace({ op: "pivot-column-update", pivotId: place.id, pipelineId: column.id }, local);
      toast.success(t("column_updated", "Coluna atualizada!"));
    } catch (error) {
      toast.error(t("error_updating_column", "Erro ao atualizar coluna"), { description: failureText(error, "Erro ao atualizar coluna.") });
    } finally {
      void client.invalidateQueries({ queryKey: queryKeys.environmentBoard(environmentId), refetchType: "active" });
      void client.invalidateQueries({ queryKey: queryKeys.pipelineCardsByColumn(environmentId), refetchType: "active" });
      void client.invalidateQueries({ queryKey: queryKeys.cardDataV2(), refetchType: "none" });
    }
  };

  /** A place's new column; the stand-in place gets a pivot instead. Choosing its current column does nothing. */
  const changeColumn = (place: CardPivot, column: PlaceColumn) => {
    const environmentId = placeEnvironmentId(place);
    if (environmentId === undefined || column.id === place.pipeline_id) return Promise.resolve();
    return exclusive(`place-${place.id}`, () => (isRealPlace(place) ? moveColumn(place, environmentId, column) : addPlace(environmentId, column)));
  };

  /** Its first known column, else the server's first; offline without one it stops with a word. */
  const firstColumn = async (environmentId: number): Promise<PlaceColumn | null> => {
    const known = sharing?.get(environmentId)?.pipelines[0];
    if (known) return known;
    if (!isOnline()) {
      toast.error(OFFLINE_SHARE);
      return null;
    }
    try {
      const answer = await fetchFirstColumn(environmentId);
      const column = isRecord(answer) && isRecord(answer.column) ? answer.column : null;
      return column && typeof column.id === "number" ? (column as PlaceColumn) : null;
    } catch {
      return null;
    }
  };

  const shareToEnvironment = (environmentId: number) =>
    exclusive("share", async () => {
      const column = await firstColumn(environmentId);
      if (column) await addPlace(environmentId, column);
    });

  /** A copy of the card as the last subtask of the task, in the current environment. */
  const shareToTask = (task: Card, environmentId: number | undefined) =>
    exclusive("share", async () => {
      try {
        await create.mutateAsync({
          nameTask: card.title ?? "",
          descriptionTask: card.description ?? null,
          annotation: typeof card.annotation === "string" ? card.annotation : null,
          pipeline_id_selected: null,
          environment_id: environmentId ?? null,
          parent_card_id: task.id,
          top: false,
          user_id: user?.id ?? null,
        });
        toast.success(`${t("subtask_created_in", "Subtarefa criada na")} ${task.title ?? ""}`);
      } catch {
        toast.error(t("error_creating_subtask", "Erro ao criar subtarefa."));
      }
    });

  const removeShare = (place: CardPivot) =>
    exclusive(`place-${place.id}`, async () => {
      try {
        // Sent directly, not queued: its answer (`removed`) tells which message to show.
        const answer = await deleteCardPivot(place.id as number);
        void invalidateCardScopes(client);
        void client.invalidateQueries({ queryKey: queryKeys.inbox() });
        if (isRecord(answer) && answer.removed === false) toast.success(t("removed_from_board", "Removido do board (segue dentro da tarefa pai)."));
        else toast.success(t("share_successfully_removed", "Ambiente removido!"));
      } catch (error) {
        toast.error(t("error_removing_card", "Erro ao remover o card."), { description: serverMessage(error) });
      }
    });

  return { busy, changeColumn, shareToEnvironment, shareToTask, removeShare };
}
