// Creating a card through the action queue. With a column and an environment the card is
// shown at once as a temporary board entry (board and column caches, and a seeded detail),
// the create's local change: it takes the server's ids when the create is answered, and the
// queue takes it away when the create fails or is withdrawn, in whichever column it was
// dragged to meanwhile. What was done to the temporary card meanwhile is sent once the
// create is answered, and dropped with it when it fails.

import { onlineManager, useMutation, useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { queryKeys } from "../../core/query/queryKeys";
import { rewriteTakingBack } from "../../core/query/rewrittenQueries";
import { newUuid } from "../../core/uuid";
import type { LocalChange } from "../../offline/queuedWrite";
import { createCardViaQueue, queueCardCreate } from "../data/cardActions";
import { removeCreatedCardLocally } from "../data/localCardWrites";
import { cancelQueries, removeCardFromColumn } from "../cardCache";
import { takeHeldCardActions } from "../data/pendingOptimisticCardActions";
import { newBoardTemporaryId } from "../cardIdentifiers";
import { sendHeldCardActions } from "./heldCardActions";
import { createdCardIds, optimisticEntry, type CreatedCardIds, type OptimisticEntry } from "./optimisticCardEntry";
import { insertIntoBoard, insertIntoColumn, swapTemporaryIds, type InsertRule } from "./optimisticInsert";
import { dueEndOrStart } from "../dueDates/dueDates";

export interface CreateCardRequest {
  cardUuid?: string;
  nameTask: string;
  descriptionTask?: string | null;
  user_id?: number | null;
  /** The column's id, or null for a subtask. */
  pipeline_id_selected: number | string | null;
  /** A column still being created. */
  pipelineUuid?: string;
  /** A number, or the uuid of an environment being created. */
  environment_id?: number | string | null;
  parent_card_id?: number | null;
  top?: boolean;
  responsables?: number[];
  due_start?: string | null;
  due_end?: string | null;
  clientKey?: string;
  annotation?: string | null;
  pipelineMeta?: { color?: string | null; name?: string | null };
  environmentName?: string | null;
  onOptimisticInsert?: (entry: OptimisticEntry, temporaryId: number, inserted: boolean) => void;
  onOptimisticSuccess?: (temporaryId: number, created: { cardId: number | string; cardPivotId: number | string; card: unknown }, inserted: boolean) => void;
  onOptimisticError?: (temporaryId: number) => void;
}

interface Optimistic {
  temporaryId: number;
  inserted: boolean;
  /** Puts back each board and column answer the insert rewrote, unless it changed since. */
  takeBack: () => void;
}

interface CreateContext {
  uuid: string;
  /** The temporary entry, once the create's local change has shown it. */
  optimistic: Optimistic | null;
}

type Id = number | string;

// Each request's uuid (made for a request without one) and temporary entry, shared by its
// local change and the mutation's callbacks.
const contexts = new WeakMap<CreateCardRequest, CreateContext>();

function contextOf(request: CreateCardRequest): CreateContext {
  const held = contexts.get(request);
  if (held) return held;
  const made: CreateContext = { uuid: request.cardUuid || newUuid(), optimistic: null };
  contexts.set(request, made);
  return made;
}

const hasValue = (value: unknown): value is Id => value !== undefined && value !== null && value !== "";
const INTEGER_TEXT = /^\d+$/;
/** A numeric id as a number; a uuid stays text. */
const asId = (value: Id): Id => (typeof value === "string" && !INTEGER_TEXT.test(value) ? value : Number(value));

function queuedPayload(request: CreateCardRequest, uuid: string) {
  const subtask = hasValue(request.parent_card_id);
  const column = request.pipelineUuid ?? (hasValue(request.pipeline_id_selected) ? Number(request.pipeline_id_selected) : undefined);
  return {
    uuid,
    title: request.nameTask,
    description: request.descriptionTask ?? null,
    ...(subtask ? { parentCardId: request.parent_card_id, checklist: false } : { pipelineId: column }),
    environmentId: hasValue(request.environment_id) ? asId(request.environment_id) : undefined,
    responsables: request.responsables ?? [],
    dueDate: request.due_start ?? null,
    dueEnd: dueEndOrStart(request.due_end, request.due_start),
    top: request.top === true,
  };
}

/** The optimistic board entry put into the board and column caches; whether it went anywhere. */
function insertOptimisticCard(client: QueryClient, environmentId: Id, columnId: Id, entry: OptimisticEntry, rule: InsertRule): boolean {
  let inserted = false;
  for (const [key, data] of client.getQueriesData({ queryKey: queryKeys.environmentBoard(environmentId) })) {
    const result = insertIntoBoard(data, columnId, entry, rule);
    if (!result.inserted) continue;
    inserted = true;
    client.setQueryData(key, result.data);
  }
  for (const [key, data] of client.getQueriesData({ queryKey: queryKeys.pipelineCardsByColumn(environmentId, columnId) })) {
    const result = insertIntoColumn(data, entry, rule);
    if (!result.inserted) continue;
    inserted = true;
    client.setQueryData(key, result.data);
  }
  return inserted;
}

/** The temporary entry takes the server's ids in the environment's board and column caches. */
function swapEverywhere(client: QueryClient, environmentId: Id, temporaryId: number, ids: CreatedCardIds): void {
  const keys = [queryKeys.environmentBoard(environmentId), queryKeys.pipelineCardsByColumn(environmentId)];
  for (const queryKey of keys) {
    for (const [key, data] of client.getQueriesData({ queryKey })) {
      const next = swapTemporaryIds(data, temporaryId, ids);
      if (next !== data) client.setQueryData(key, next);
    }
  }
}

/** Cancels the place's board and column queries, seeds the detail and inserts the entry, keeping how to take the insert back. */
export async function showOptimisticCard(client: QueryClient, request: CreateCardRequest, uuid: string, environmentId: Id, columnId: Id): Promise<Optimistic> {
  const keys = [queryKeys.environmentBoard(environmentId), queryKeys.pipelineCardsByColumn(environmentId, columnId)];
  await cancelQueries(client, keys);
  const temporaryId = newBoardTemporaryId();
  const entry = optimisticEntry(temporaryId, {
    uuid,
    title: request.nameTask,
    description: request.descriptionTask ?? null,
    userId: request.user_id ?? null,
    columnId,
    environmentId,
    parentCardId: request.parent_card_id ?? null,
    annotation: request.annotation ?? null,
    clientKey: request.clientKey,
    column: { color: request.pipelineMeta?.color ?? null, name: request.pipelineMeta?.name ?? null },
    environmentName: request.environmentName ?? null,
  });
  client.setQueryData(
    queryKeys.cardDataV2(uuid),
    { card: entry.card, environment_inputs: [], content_inputs: [], files: [], breadcrumb: [], environment: { id: environmentId, name: request.environmentName ?? null } },
    { updatedAt: 0 },
  );
  const rule = { top: request.top === true, online: onlineManager.isOnline() };
  const shown = { inserted: false };
  const takeBack = rewriteTakingBack(client, keys, () => {
    shown.inserted = insertOptimisticCard(client, environmentId, columnId, entry, rule);
  });
  request.onOptimisticInsert?.(entry, temporaryId, shown.inserted);
  return { temporaryId, inserted: shown.inserted, takeBack };
}

/**
 * The create as the queue's local change: the temporary entry shown (no row is stored; the
 * card's row comes with the server's answer). `undo` puts back each answer the insert rewrote
 * unless it changed since, takes the entry out of whichever column holds it now and drops its
 * seeded detail and any row stored for its uuid.
 */
function localCreate(client: QueryClient, request: CreateCardRequest, context: CreateContext, environmentId: Id, columnId: Id): LocalChange {
  return {
    write: async () => {
      context.optimistic = await showOptimisticCard(client, request, context.uuid, environmentId, columnId);
      return null;
    },
    undo: async () => {
      const { optimistic } = context;
      if (optimistic) {
        optimistic.takeBack();
        removeCardFromColumn(client, { environmentId }, { cardId: optimistic.temporaryId });
      }
      client.removeQueries({ queryKey: queryKeys.cardDataV2(context.uuid), exact: true });
      await removeCreatedCardLocally(context.uuid);
    },
  };
}

export function useCreateCardMutation() {
  const client = useQueryClient();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id ?? "";
  return useMutation<unknown, unknown, CreateCardRequest>({
    networkMode: "always",
    mutationFn: async (request) => {
      const context = contextOf(request);
      const columnId = request.pipelineUuid ?? request.pipeline_id_selected;
      const environmentId = request.environment_id;
      const payload = queuedPayload(request, context.uuid);
      const outcome =
        hasValue(columnId) && hasValue(environmentId)
          ? await queueCardCreate(payload, localCreate(client, request, context, environmentId, columnId))
          : await createCardViaQueue(payload);
      return outcome.status === "confirmed" ? outcome.answer : undefined;
    },
    onSuccess: (answer, request) => {
      const context = contextOf(request);
      const { optimistic } = context;
      const temporaryId = optimistic?.temporaryId ?? 0;
      const ids = createdCardIds(answer, temporaryId);
      void client.invalidateQueries({ queryKey: queryKeys.inbox() });
      void client.invalidateQueries({ queryKey: queryKeys.cardDataV2(context.uuid) });
      void client.invalidateQueries({ queryKey: queryKeys.cardData(ids.cardId) });
      const environmentId = request.environment_id;
      const columnId = request.pipelineUuid ?? request.pipeline_id_selected;
      if (!optimistic || !hasValue(environmentId) || !hasValue(columnId)) {
        if (hasValue(environmentId)) {
          void client.invalidateQueries({ queryKey: queryKeys.environmentBoard(environmentId) });
          void client.invalidateQueries({ queryKey: queryKeys.pipelineCardsByColumn(environmentId) });
          void client.invalidateQueries({ queryKey: queryKeys.pipelinesCards(environmentId) });
        }
        return;
      }
      swapEverywhere(client, environmentId, optimistic.temporaryId, ids);
      void sendHeldCardActions({ temporaryId: optimistic.temporaryId, cardId: ids.cardId, uuid: ids.uuid ?? context.uuid, enterpriseId });
      request.onOptimisticSuccess?.(optimistic.temporaryId, { cardId: ids.cardId, cardPivotId: ids.cardPivotId, card: ids.card }, optimistic.inserted);
    },
    onError: (_error, request) => {
      const { optimistic } = contextOf(request);
      if (!optimistic) return;
      takeHeldCardActions(String(optimistic.temporaryId));
      request.onOptimisticError?.(optimistic.temporaryId);
    },
  });
}
