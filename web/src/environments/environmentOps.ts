// Environments through the action queue: the create, its provisional local row and its
// confirmation. A create is idempotent by uuid: a repeat answers 409 with the environment.
// Column creates and view enables made for an environment created here wait for its create.

import { apiClient } from "../core/http/clients";
import { newUuid } from "../core/uuid";
import { openCreateOf, storingCreate } from "../offline/actionTargets";
import { confirmLocalEnvironment } from "../offline/confirmedRows";
import { offlineDb } from "../offline/offlineDb";
import { awaitAction, conflictRecord, handlerFor, type PendingAction, registerActionHandler, runQueue } from "../offline/actionEntities";
import { isRecord } from "../kit/isRecord";
export { actionErrorMessage } from "../offline/actionEntities";
import { queueWrite, type LocalChange } from "../offline/queuedWrite";
import { newLocalRow, type ServerRow } from "../offline/rowStamps";
import { noteServerSeq } from "../offline/serverSeqClock";

export const ENVIRONMENTS_ENTITY = "environments";

/** The sentence a failed queued action shows, for the screens that report one. */

export const ENVIRONMENT_TRASHED = "O ambiente já existe e está na lixeira. Não é possível recriá-lo com o mesmo identificador.";

type Id = number | string;

export interface NewEnvironment {
  uuid?: string;
  name: string;
  userId: Id;
  enterpriseId: Id;
  permission: "public" | "private";
  photo?: string | null;
  folderId?: Id | null;
  lead?: boolean;
  color?: string | null;
  oldEnvironmentId?: Id | null;
}

type Payload = PendingAction["payload"];

const text = (value: unknown, fallback: unknown) => String(typeof value === "string" && value !== "" ? value : fallback);
const number = (value: unknown, fallback: unknown) => Number(value ?? fallback);

/** The environment as the local table keeps it once the server knows it. */
const confirmedEnvironment = (environment: Record<string, unknown>, payload: Payload): ServerRow => ({
  id: number(environment.id, undefined),
  uuid: text(environment.uuid, payload.uuid),
  name: text(environment.name, payload.name),
  enterprise_id: number(environment.enterprise_id, payload.enterpriseId),
});

async function createEnvironment(payload: Payload): Promise<unknown> {
  const body = {
    uuid: payload.uuid,
    name: payload.name,
    user_id: payload.userId,
    enterprise_id: payload.enterpriseId,
    permission: payload.permission,
    photo: payload.photo,
    folder_id: payload.folderId,
    lead: payload.lead,
    color: payload.color,
    old_environment_id: payload.oldEnvironmentId,
  };
  try {
    const { data } = await apiClient.post<{ environment?: Record<string, unknown> }>("/environment", body, { withCredentials: true });
    noteServerSeq(data);
    if (isRecord(data?.environment) && data.environment.id !== undefined) await confirmLocalEnvironment(confirmedEnvironment(data.environment, payload));
    return data;
  } catch (error) {
    const environment = conflictRecord(error, "environment");
    if (!environment) throw error;
    if (environment.deleted_at) throw new Error(ENVIRONMENT_TRASHED);
    await confirmLocalEnvironment(confirmedEnvironment(environment, payload));
    return { environment, needsRefetch: true };
  }
}

export async function sendEnvironmentAction(action: PendingAction): Promise<unknown> {
  const { op } = action.payload;
  if (op !== "create") throw new Error(`Operação de ambiente desconhecida: ${String(op)}`);
  return createEnvironment(action.payload);
}

/** Registers the queue's handler of environments (done at start; repeating it is harmless). */
export function registerEnvironmentHandler(): void {
  registerActionHandler(ENVIRONMENTS_ENTITY, sendEnvironmentAction);
}

const localEnvironmentByUuid = (uuid: string) => offlineDb.environments.where("uuid").equals(uuid).first();

/** The provisional environment, owned by its creator, unless one with that uuid is there; the undo removes what it wrote. */
function provisionalEnvironment(uuid: string, environment: NewEnvironment): LocalChange {
  let wrote = false;
  return {
    write: async () => {
      if (await localEnvironmentByUuid(uuid)) return null;
      const { name, enterpriseId, permission, color, photo, folderId, userId } = environment;
      const access = { id: null, environment_id: 0, user_id: userId, role_environment: "owner", permissions: {} };
      await offlineDb.environments.put(
        newLocalRow({ uuid, name, enterprise_id: enterpriseId, permission, color, photo, folder_id: folderId ?? null, user_permission: access }),
      );
      wrote = true;
      return null;
    },
    undo: async () => {
      if (!wrote) return;
      const row = await localEnvironmentByUuid(uuid);
      if (row && row.serverId === null) await offlineDb.environments.delete(row.localId);
    },
  };
}

const settlements = new Map<string, Promise<unknown>>();

/** Writes the provisional environment and queues its create; answers the stored action. */
export async function createEnvironmentViaQueue(environment: NewEnvironment): Promise<PendingAction> {
  if (!handlerFor(ENVIRONMENTS_ENTITY)) registerEnvironmentHandler();
  const uuid = environment.uuid ?? newUuid();
  const { action, settled } = await storingCreate(ENVIRONMENTS_ENTITY, uuid, () =>
    queueWrite({
      entity: ENVIRONMENTS_ENTITY,
      entityId: uuid,
      type: "create",
      op: "create",
      payload: { ...environment, uuid },
      local: provisionalEnvironment(uuid, environment),
    }),
  );
  settlements.set(action.id, settled);
  return action;
}

/** The create's answer (nothing while it waits offline); rejects when it fails. */
export function awaitEnvironmentCreate(action: PendingAction): Promise<unknown> {
  const settled = settlements.get(action.id) ?? awaitAction(action.id);
  settlements.delete(action.id);
  void runQueue();
  return settled;
}

/** The id of the open create of an environment named by its uuid; otherwise nothing. */
export const openCreateOfEnvironment = (id: unknown): Promise<string | undefined> => openCreateOf(ENVIRONMENTS_ENTITY, id);
