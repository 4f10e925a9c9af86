// Columns ("pipelines") through the action queue: the handler that sends each op, the
// provisional local column of a create and its confirmation, and the enqueuers the
// board calls. A create is idempotent by uuid: a repeat answers 409 with the column.

import { apiClient } from "../../core/http/clients";
import { apiPath } from "../../core/http/apiPath";
import { newUuid } from "../../core/uuid";
import { looksLikeUuid, resolveEnvironmentServerId, storingCreate, withdrawUnsentCreate } from "../../offline/actionTargets";
import { confirmLocalColumn } from "../../offline/confirmedRows";
import { openCreateOfEnvironment } from "../environmentOps";
import { offlineDb } from "../../offline/offlineDb";
import { type ActionOutcome, conflictRecord, type EntityDefinition, type PendingAction, registerEntity, statusOf } from "../../offline/actionEntities";
import { queueWrite, type LocalChange, type PreviousState } from "../../offline/queuedWrite";
import { newLocalRow, type ServerRow } from "../../offline/rowStamps";
import { noteServerSeq } from "../../offline/serverSeqClock";

export const COLUMNS_ENTITY = "pipelines";

export const COLUMN_TRASHED = "A coluna já existe e está na lixeira. Não é possível recriá-la com o mesmo identificador.";
export const COLUMN_WITHDRAWN = "Coluna apagada antes de a criação sair.";

type Payload = PendingAction["payload"];
type Id = number | string;

const isObjectOrArray = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;

async function seen<T>(request: Promise<{ data: T }>): Promise<T> {
  const { data } = await request;
  noteServerSeq(data);
  return data;
}

/** The server column as the local table keeps it, confirmed. */
function serverColumn(column: Record<string, unknown>, payload: Payload): ServerRow {
  const sort = Number(column.sort);
  return {
    id: column.id,
    uuid: typeof column.uuid === "string" ? column.uuid : payload.uuid,
    name: column.name,
    environment_id: column.environment_id,
    sort: Number.isFinite(sort) ? sort : Date.now(),
    color: column.color,
    photo: column.photo,
    hide: column.hide,
    is_optimistic: false,
  };
}

async function createColumn(payload: Payload): Promise<unknown> {
  const body = {
    uuid: payload.uuid,
    name: payload.name,
    enterprise_id: payload.enterpriseId,
    environment_id: await resolveEnvironmentServerId(payload.environmentId),
    color: payload.color,
    hide: payload.hide,
    photo: payload.photo,
  };
  try {
    const answer = await seen(apiClient.post<{ pipeline?: Record<string, unknown> }>("/pipeline", body));
    if (isObjectOrArray(answer?.pipeline) && answer.pipeline.id !== undefined) await confirmLocalColumn(serverColumn(answer.pipeline, payload));
    return answer;
  } catch (error) {
    const pipeline = conflictRecord(error, "pipeline");
    if (!pipeline) throw error;
    if (pipeline.deleted_at) throw new Error(COLUMN_TRASHED);
    await confirmLocalColumn(serverColumn(pipeline, payload));
    return { pipeline, needsRefetch: true };
  }
}

const ignoreNotFound = async (request: Promise<unknown>): Promise<unknown> => {
  try {
    return await request;
  } catch (error) {
    if (statusOf(error) === 404) return undefined;
    throw error;
  }
};

export async function sendColumnAction(action: PendingAction): Promise<unknown> {
  const { payload } = action;
  const id = payload.pipelineId as Id;
  switch (payload.op) {
    case "create":
      return createColumn(payload);
    case "update": {
      const { name, sort, enterpriseId, environmentId, color, photo } = payload;
      const body = { name, sort, enterprise_id: enterpriseId, environment_id: environmentId, color, photo };
      return seen(apiClient.put(apiPath`/pipeline/${id}`, body));
    }
    case "reorder":
      return seen(apiClient.post(apiPath`/pipeline/order/${id}`, { sort: payload.sort, enterprise_id: payload.enterpriseId, environment_id: payload.environmentId }));
    case "hide":
      return seen(apiClient.put(apiPath`/pipeline/hide/${id}`, { hide: payload.hide }));
    case "delete":
      return ignoreNotFound(seen(apiClient.delete(apiPath`/pipeline/${id}`)));
    default:
      throw new Error(`Operação de coluna desconhecida: ${String(payload.op)}`);
  }
}

export const columnsDefinition: EntityDefinition = {
  name: COLUMNS_ENTITY,
  table: "pipelines",
  syncResourceName: "pipelines",
  handler: sendColumnAction,
  mergeableOps: [],
};

export function registerColumnEntity(): void {
  registerEntity(columnsDefinition);
}

export interface NewColumn {
  uuid?: string;
  name: string;
  enterpriseId?: Id;
  environmentId: Id;
  color?: string | null;
  hide?: boolean | number;
  photo?: string | null;
}

const localColumnByUuid = (uuid: string) => offlineDb.pipelines.filter((row) => row.uuid === uuid).first();

/**
 * Writes the provisional column unless one with that uuid is there, then what the page
 * shows of it (`shown`); the undo takes back both, the row only if it wrote it.
 */
function provisionalColumn(uuid: string, column: NewColumn, shown?: LocalChange): LocalChange {
  let wrote = false;
  return {
    write: async (): Promise<PreviousState> => {
      if (!(await localColumnByUuid(uuid))) {
        const place = typeof column.environmentId === "number" ? { environment_id: column.environmentId } : { environment_uuid: column.environmentId };
        const { name, color, photo, hide } = column;
        await offlineDb.pipelines.put(newLocalRow({ uuid, client_key: uuid, is_optimistic: true, name, color, photo, hide, sort: Date.now(), ...place }));
        wrote = true;
      }
      await shown?.write();
      return null;
    },
    undo: async () => {
      await shown?.undo();
      if (!wrote) return;
      const row = await localColumnByUuid(uuid);
      if (row && row.serverId === null) await offlineDb.pipelines.delete(row.localId);
    },
  };
}

/** Queues the create of a column, shown with `shown`; answers its outcome once sent (or queued offline). */
export async function createPipelineViaQueue(column: NewColumn, shown?: LocalChange): Promise<ActionOutcome> {
  const uuid = column.uuid ?? newUuid();
  const { outcome } = await storingCreate(COLUMNS_ENTITY, uuid, async () =>
    queueWrite({
      entity: COLUMNS_ENTITY,
      entityId: uuid,
      type: "create",
      op: "create",
      payload: { ...column, uuid },
      dependsOn: looksLikeUuid(column.environmentId) ? await openCreateOfEnvironment(column.environmentId) : undefined,
      local: provisionalColumn(uuid, column, shown),
    }),
  );
  return outcome;
}

export function createColumnViaQueue(
  name: string,
  enterpriseId: Id = "",
  environmentId: Id,
  color?: string | null,
  hide?: boolean | number,
  photo?: string | null,
  uuid?: string,
): Promise<ActionOutcome> {
  return createPipelineViaQueue({ name, enterpriseId, environmentId, color, hide, photo, uuid });
}

async function columnWrite(op: string, payload: Payload & { pipelineId: Id }, previousState?: PreviousState, local?: LocalChange): Promise<ActionOutcome> {
  const { outcome } = await queueWrite({ entity: COLUMNS_ENTITY, entityId: payload.pipelineId, type: "update", op, payload, previousState, local });
  return outcome;
}

export const updatePipelineViaQueue = (payload: Payload & { pipelineId: Id }, previousState?: PreviousState) =>
  columnWrite(payload.op ?? "update", payload, previousState);

// The board's enqueuers take the change they show as the queue's local change, taken back when the op fails.

export const updateColumnViaQueue = (
  id: Id,
  name: string,
  sort?: number,
  enterpriseId?: Id,
  environmentId?: Id,
  color?: string | null,
  photo?: string | null,
  local?: LocalChange,
) => columnWrite("update", { pipelineId: Number(id), name, sort, enterpriseId, environmentId, color, photo }, undefined, local);

export const hideColumnViaQueue = (id: Id, hide: boolean | number, local?: LocalChange) => columnWrite("hide", { pipelineId: Number(id), hide }, undefined, local);

export const reorderColumnViaQueue = (id: Id, sort: number, enterpriseId?: Id, environmentId?: Id, local?: LocalChange) =>
  columnWrite("reorder", { pipelineId: Number(id), sort, enterpriseId, environmentId }, undefined, local);

/**
 * Deletes a column. A column created on this device whose create has not left is simply
 * withdrawn (nothing is sent, `local` is not written, the answer is nothing); else the
 * delete waits for the create.
 */
export async function deletePipelineViaQueue(id: Id, previousState?: PreviousState, local?: LocalChange): Promise<ActionOutcome | undefined> {
  let dependsOn: string | undefined;
  if (looksLikeUuid(id)) {
    const withdrawal = await withdrawUnsentCreate(COLUMNS_ENTITY, id, COLUMN_WITHDRAWN);
    if (withdrawal.withdrawn) return undefined;
    dependsOn = withdrawal.createId;
  }
  const { outcome } = await queueWrite({ entity: COLUMNS_ENTITY, entityId: id, type: "delete", op: "delete", payload: { pipelineId: id }, previousState, dependsOn, local });
  return outcome;
}

export const deleteColumnViaQueue = (id: Id, local?: LocalChange) => deletePipelineViaQueue(looksLikeUuid(id) ? id : Number(id), undefined, local);

