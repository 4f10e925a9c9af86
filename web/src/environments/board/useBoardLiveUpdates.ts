// The board's live updates while it is shown: the card window events (held during a
// drag and applied after it), "card-updated" queued and applied 100 ms after the first queued one, the
// environment channel's batch updates and refresh events, and a refresh after the
// realtime connection comes back.

import { useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useEffect, useMemo } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { onCardEvent } from "../../cards/cardWindowEvents";
import { queryKeys } from "../../core/query/queryKeys";
import { RECONNECTED_EVENT } from "../../core/realtime/connectionWatch";
import { useEnvironmentChannel } from "../../core/realtime/realtimeClient";
import { toast } from "../../kit/toast";
import type { BoardMemory } from "./boardMemory";
import { dragState } from "./dragState";
import { applyCardUpdates, moveCardIn, removeCard, restoreCard } from "./liveUpdates";

export const CARD_UPDATE_DELAY_MS = 100;
export const BATCH_UPDATED_EVENT = "cards-batch-updated";

interface LiveUpdates {
  memory: BoardMemory;
  enterpriseId: number;
  environmentId: number;
  /** The column key of a column id, for events naming columns. */
  keyOfColumn: (columnId: unknown) => string | undefined;
}

function refreshBoard(client: QueryClient, environmentId: number): void {
  void client.invalidateQueries({ queryKey: queryKeys.environmentBoard(environmentId) });
  void client.invalidateQueries({ queryKey: queryKeys.pipelineCardsByColumn(environmentId) });
}

const batchOf = (detail: unknown): unknown[] => {
  if (Array.isArray(detail)) return detail;
  const updates = typeof detail === "object" && detail !== null ? (detail as { updates?: unknown }).updates : undefined;
  return Array.isArray(updates) ? updates : [];
};

export function useBoardLiveUpdates({ memory, enterpriseId, environmentId, keyOfColumn }: LiveUpdates): void {
  const client = useQueryClient();
  const { t } = useTranslation();

  useEffect(() => {
    // Events arriving during a drag are held and applied in order after the drop or the cancel.
    const held: (() => void)[] = [];
    const whenFree = (apply: () => void) => {
      if (dragState.isDragging()) held.push(apply);
      else apply();
    };
    const stopHolding = dragState.subscribe(() => {
      if (!dragState.isDragging()) held.splice(0).forEach((apply) => apply());
    });
    let queued: unknown[] = [];
    let timer: number | undefined;
    const flush = (more: unknown[] = []) => {
      window.clearTimeout(timer);
      timer = undefined;
      const updates = [...queued, ...more];
      queued = [];
      whenFree(() => applyCardUpdates(memory, updates));
    };
    const onBatch = (event: Event) => flush(batchOf((event as CustomEvent).detail));
    window.addEventListener(BATCH_UPDATED_EVENT, onBatch);
    const stops = [
      onCardEvent("card-updated", (detail) =>
        whenFree(() => {
          queued.push(detail);
          timer ??= window.setTimeout(() => flush(), CARD_UPDATE_DELAY_MS);
        }),
      ),
      onCardEvent("card-deleted", ({ card_id }) => whenFree(() => removeCard(memory, card_id))),
      onCardEvent("card-deleted-failed", ({ card, pipeline_id }) => whenFree(() => restoreCard(memory, keyOfColumn(pipeline_id ?? card.pipeline_id), card))),
      onCardEvent("card-moved-environment", ({ cardId, fromPipelineId, toPipelineId }) =>
        whenFree(() => moveCardIn(memory, cardId, keyOfColumn(fromPipelineId), keyOfColumn(toPipelineId), Number(toPipelineId))),
      ),
    ];
    return () => {
      window.clearTimeout(timer);
      window.removeEventListener(BATCH_UPDATED_EVENT, onBatch);
      stopHolding();
      stops.forEach((stop) => stop());
    };
  }, [memory, keyOfColumn]);

  useEffect(() => {
    const refresh = () => refreshBoard(client, environmentId);
    window.addEventListener(RECONNECTED_EVENT, refresh);
    return () => window.removeEventListener(RECONNECTED_EVENT, refresh);
  }, [client, environmentId]);

  const handlers = useMemo(() => {
    const refresh = () => refreshBoard(client, environmentId);
    return {
      "cards.batch-updated": (data: unknown) => window.dispatchEvent(new CustomEvent(BATCH_UPDATED_EVENT, { detail: data })),
      "environment.updated": refresh,
      "environment.clear-failed": () => {
        refresh();
        toast.error(t("environment_clear_failed_async", "Não foi possível concluir a exclusão dos dados"));
      },
    };
  }, [client, environmentId, t]);
  useEnvironmentChannel(enterpriseId, environmentId, handlers);
}
