// Cards and their column links through the action queue: the entity definitions and the
// enqueuers the pages call after showing a change. A card created on this device is named
// by its uuid until the server knows it; what is done to it meanwhile waits for its create.

import { queryClient } from "../../core/query/queryClient";
import { newUuid } from "../../core/uuid";
import { looksLikeUuid, openCreateOfCard, openCreateOfColumn, storingCreate, withdrawUnsentCreate } from "../../offline/actionTargets";
import { rollbackCardCache } from "./cache/cardCacheRollback";
import { sendCardAction } from "./cardOps";
import { offlineDb } from "../../offline/offlineDb";
import { type ActionOutcome, type ActionPayload, type ActionType, type EntityDefinition, listOpenActions, type PendingAction, registerEntity } from "../../offline/actionEntities";
import { queueWrite, type LocalChange, type PreviousState, type QueuedWrite } from "../../offline/queuedWrite";
import { newLocalRow } from "../../offline/rowStamps";

export const CARDS_ENTITY = "cards";
export const CARD_PIVOTS_ENTITY = "cardPivots";
export const BULK_ENTITY_ID = "bulk";
export const CARD_WITHDRAWN = "Card apagado antes de a criação sair.";
const PIVOT_REFUSED = "Vínculo card ↔ coluna não recebe ação direta: mova o card.";

type Id = number | string;
type Payload = Omit<ActionPayload, "op"> & { op?: string };

export const cardsDefinition: EntityDefinition = {
  name: CARDS_ENTITY,
  table: "cards",
  syncResourceName: "cards",
  handler: sendCardAction,
  mergeableOps: [
    { op: "update", naoHerdam: ["cascadeSubtasks"] },
    { op: "due-date", naoHerdam: ["cascadeSubtasks"] },
    { op: "priority" },
    { op: "editor-content" },
    { op: "subtask-update" },
    { op: "input-value", identity: ["inputCardId", "contentId"] },
  ],
  rollbackCache: (action) => rollbackCardCache(queryClient, action),
};

export const cardPivotsDefinition: EntityDefinition = {
  name: CARD_PIVOTS_ENTITY,
  table: "cardPivots",
  syncResourceName: "card_pivots",
  handler: () => Promise.reject(new Error(PIVOT_REFUSED)),
  mergeableOps: [],
};

export function registerCardEntities(): void {
  registerEntity(cardsDefinition);
  registerEntity(cardPivotsDefinition);
}

interface CardWrite {
  type: ActionType;
  entityId: Id;
  payload: Payload;
  previousState?: PreviousState;
  dependsOn?: string;
  local?: LocalChange;
}

function writeCard({ type, entityId, payload, previousState, dependsOn, local }: CardWrite) {
  const { op = "update", ...fields } = payload;
  return queueWrite({ entity: CARDS_ENTITY, entityId, type, op, payload: fields, previousState, dependsOn, local });
}

/** A card waits for its parent's create, else for its column's. */
function creationDependency(payload: Payload): Promise<string | undefined> {
  if (payload.parentCardId !== undefined && payload.parentCardId !== null) return openCreateOfCard(payload.parentCardId);
  return openCreateOfColumn(payload.pipelineId);
}

function queueCreate(payload: Payload, local?: LocalChange) {
  const uuid = typeof payload.uuid === "string" && payload.uuid ? payload.uuid : newUuid();
  return storingCreate(CARDS_ENTITY, uuid, async () =>
    writeCard({ type: "create", entityId: uuid, payload: { ...payload, op: "create", uuid }, dependsOn: await creationDependency(payload), local }),
  );
}

/** Queues a card create; answers the stored action at once. */
export const enqueueCardCreate = async (payload: Payload): Promise<PendingAction> => (await queueCreate(payload)).action;

/** Queues a card create; answers its outcome. */
export const createCardViaQueue = async (payload: Payload): Promise<ActionOutcome> => (await queueCreate(payload)).outcome;

async function queueUpdate(payload: Payload, cardId: Id, previousState?: PreviousState) {
  return writeCard({ type: "update", entityId: cardId, payload, previousState, dependsOn: await openCreateOfCard(cardId) });
}

export const enqueueCardUpdate = async (payload: Payload, previousState?: PreviousState): Promise<PendingAction> =>
  (await queueUpdate(payload, payload.cardId as Id, previousState)).action;

/** Queues a card update with its local change, which the queue takes back when the update fails. */
export const queueCardUpdate = async (payload: Payload, local: LocalChange): Promise<QueuedWrite> =>
  writeCard({ type: "update", entityId: payload.cardId as Id, payload, dependsOn: await openCreateOfCard(payload.cardId as Id), local });

export const updateCardViaQueue = async (payload: Payload, previousState?: PreviousState): Promise<ActionOutcome> =>
  (await queueUpdate(payload, payload.cardId as Id, previousState)).outcome;

export const enqueueCardMove = async (payload: Payload, cardId: Id, previousState?: PreviousState): Promise<PendingAction> =>
  (await queueUpdate({ op: "move", ...payload }, cardId, previousState)).action;

async function queueDelete(payload: Payload, previousState?: PreviousState, local?: LocalChange) {
  const cardId = payload.cardId as Id;
  let dependsOn: string | undefined;
  if (looksLikeUuid(cardId)) {
    const withdrawal = await withdrawUnsentCreate(CARDS_ENTITY, cardId, CARD_WITHDRAWN);
    if (withdrawal.withdrawn) {
      // the card is gone with its create: its local change stays, with nothing to take back
      await local?.write();
      return undefined;
    }
    dependsOn = withdrawal.createId;
  }
  return writeCard({ type: "delete", entityId: cardId, payload: { ...payload, op: "delete" }, previousState, dependsOn, local });
}

/**
 * Queues a card delete. A card created on this device whose create has not left is
 * withdrawn with the rest of its chain instead: nothing is sent and nothing is answered.
 */
export const enqueueCardDelete = async (payload: Payload, previousState?: PreviousState): Promise<PendingAction | undefined> =>
  (await queueDelete(payload, previousState))?.action;

/** As `enqueueCardDelete`, answering the delete's outcome (nothing for a withdrawn create). */
export const deleteCardViaQueue = async (payload: Payload, previousState?: PreviousState): Promise<ActionOutcome | undefined> =>
  (await queueDelete(payload, previousState))?.outcome;

const COMMENT_FOLLOW_UPS = new Set(["comment-update", "comment-delete"]);

async function fieldDependency(payload: Payload): Promise<string | undefined> {
  if (!COMMENT_FOLLOW_UPS.has(payload.op ?? "")) return openCreateOfCard(payload.cardId);
  const open = await listOpenActions();
  return open.find((action) => action.entity === CARDS_ENTITY && action.payload.op === "comment-create" && action.payload.uuid === payload.commentId)?.id;
}

/** A card's new link to an environment's column is shown at once, until the server's link replaces it. */
function provisionalLink(payload: Payload): LocalChange | undefined {
  const cardId = payload.cardId;
  const environmentId = Number(payload.environmentId);
  if (payload.op !== "pivot-create" || typeof cardId !== "number") return undefined;
  let writtenId: string | null = null;
  return {
    write: async () => {
      const held = await offlineDb.cardPivots.where("card_id").equals(cardId).and((row) => row.environment_id === environmentId).first();
      if (held) return null;
      const link = newLocalRow({
        id: -environmentId,
        card_id: cardId,
        pipeline_id: payload.pipelineId,
        environment_id: environmentId,
        default_environment: payload.defaultEnvironment,
        sort_card: 0,
      });
      await offlineDb.cardPivots.put(link);
      writtenId = link.localId;
      return null;
    },
    undo: async () => {
      if (writtenId) await offlineDb.cardPivots.delete(writtenId);
    },
  };
}

/** Queues one change of a card's fields, people, labels, notes, comments or place; answers once it is stored, with its outcome. */
export async function enqueueCardField(payload: Payload, previousState?: PreviousState): Promise<QueuedWrite> {
  return writeCard({
    type: "update",
    entityId: payload.cardId as Id,
    payload,
    previousState,
    dependsOn: await fieldDependency(payload),
    local: provisionalLink(payload),
  });
}

/** The provisional link of a new place written before the caller's change, and taken back after it. */
function withProvisionalLink(payload: Payload, local: LocalChange): LocalChange {
  const link = provisionalLink(payload);
  if (!link) return local;
  return {
    write: async () => {
      await link.write();
      try {
        return await local.write();
      } catch (error) {
        await link.undo();
        throw error;
      }
    },
    undo: async () => {
      await local.undo();
      await link.undo();
    },
  };
}

/** Queues one change of a card's fields with its local change, which the queue takes back when the change fails. */
export async function queueCardField(payload: Payload, local: LocalChange): Promise<QueuedWrite> {
  return writeCard({ type: "update", entityId: payload.cardId as Id, payload, dependsOn: await fieldDependency(payload), local: withProvisionalLink(payload, local) });
}

/** As `enqueueCardField`, answering the change's outcome. */
export async function cardFieldViaQueue(payload: Payload, previousState?: PreviousState): Promise<ActionOutcome> {
  return (await enqueueCardField(payload, previousState)).outcome;
}

/** Bulk actions travel one after the other in their own chain. */
export async function bulkViaQueue(acao: string, payload: Record<string, unknown>): Promise<ActionOutcome> {
  return (await writeCard({ type: "update", entityId: BULK_ENTITY_ID, payload: { op: "bulk", acao, payload } })).outcome;
}

/** As `deleteCardViaQueue`, with the delete's local change, which the queue takes back when the delete fails or is canceled. */
export const queueCardDelete = async (payload: Payload, local: LocalChange): Promise<ActionOutcome | undefined> =>
  (await queueDelete(payload, undefined, local))?.outcome;

/** As `createCardViaQueue`, with the create's local change, which the queue takes back when the create fails or is withdrawn. */
export const queueCardCreate = async (payload: Payload, local: LocalChange): Promise<ActionOutcome> => (await queueCreate(payload, local)).outcome;
