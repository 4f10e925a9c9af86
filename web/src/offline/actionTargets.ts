// How queued card, column and environment actions name what they act on: a server id, or
// the uuid of a row created on this device, whose open create the action waits for and
// whose server id the local tables learn once the create is confirmed.

import { offlineDb } from "./offlineDb";
import { chainKeyOf, listOpenActions, updateActions } from "./queue/actionStore";
import { inChainTurn } from "./queue/chainTurns";
import { cancelActionWithReason } from "./queue/queueControl";
import { chainsBeingSent } from "./queue/sendAction";
import type { PendingAction } from "./queue/types";

/** An id that looks like a uuid: text with a dash. */
export const looksLikeUuid = (id: unknown): id is string => typeof id === "string" && id.includes("-");

/** The open "create" action of the entity for that uuid, among the given open actions. */
export function findOpenCreate(open: readonly PendingAction[], entity: string, uuid: unknown): PendingAction | undefined {
  if (!looksLikeUuid(uuid)) return undefined;
  return open.find((action) => action.entity === entity && action.payload.op === "create" && action.payload.uuid === uuid);
}

/** "entity:uuid" → a create of this page whose action is still being stored (settles once it is, or is refused). */
const createsBeingStored = new Map<string, Promise<void>>();

/**
 * Runs a create's enqueuer: until its action is stored, the look-ups below wait for it, so
 * a delete or a dependant issued meanwhile finds the create.
 */
export function storingCreate<T>(entity: string, uuid: string, enqueue: () => Promise<T>): Promise<T> {
  const key = `${entity}:${uuid}`;
  const queued = enqueue();
  const stored = queued.then(
    () => undefined,
    () => undefined,
  );
  createsBeingStored.set(key, stored);
  void stored.then(() => {
    if (createsBeingStored.get(key) === stored) createsBeingStored.delete(key);
  });
  return queued;
}

/** Settles once the create of that uuid that this page is storing, if any, is stored. */
const createStored = (entity: string, uuid: string): Promise<void> | undefined => createsBeingStored.get(`${entity}:${uuid}`);

/** The id of the open "create" of the entity for an id that looks like a uuid; otherwise nothing. */
export async function openCreateOf(entity: string, id: unknown): Promise<string | undefined> {
  if (!looksLikeUuid(id)) return undefined;
  await createStored(entity, id);
  return findOpenCreate(await listOpenActions(), entity, id)?.id;
}

export const openCreateOfCard = (id: unknown) => openCreateOf("cards", id);
export const openCreateOfColumn = (id: unknown) => openCreateOf("pipelines", id);

async function serverIdByUuid(table: "cards" | "environments", uuid: string): Promise<number | null> {
  const rows = offlineDb[table];
  const row = await rows.where("uuid").equals(uuid).first();
  const serverId = row?.serverId;
  return typeof serverId === "number" && Number.isFinite(serverId) && serverId > 0 ? serverId : null;
}

async function resolveServerId(table: "cards" | "environments", id: unknown, missing: (id: string) => string): Promise<number> {
  if (typeof id === "number") return id;
  const text = String(id);
  if (!text.includes("-")) return Number(text);
  const serverId = await serverIdByUuid(table, text);
  if (serverId === null) throw new Error(missing(text));
  return serverId;
}

/** A card id as a number: a uuid through the local card row, which must hold the server id. */
export const resolveCardServerId = (id: unknown): Promise<number> =>
  resolveServerId("cards", id, (uuid) => `Card ${uuid} ainda não tem id do servidor, e esta rota não aceita uuid.`);

export const resolveEnvironmentServerId = (id: unknown): Promise<number> =>
  resolveServerId("environments", id, (uuid) => `Ambiente ${uuid} ainda não tem id do servidor.`);

type Withdrawal = { withdrawn: true } | { withdrawn: false; createId?: string };

/**
 * Withdraws a create that has not left, with every later open action of its chain: answers
 * "withdrawn". A create already on its way (or gone) is answered for a dependency. A create
 * this page is still storing is waited for; the withdrawal takes the chain's turn.
 */
export async function withdrawUnsentCreate(entity: string, uuid: string, reason: string): Promise<Withdrawal> {
  await createStored(entity, uuid);
  return inChainTurn(chainKeyOf(entity, uuid), () => withdrawInTurn(entity, uuid, reason));
}

async function withdrawInTurn(entity: string, uuid: string, reason: string): Promise<Withdrawal> {
  const open = await listOpenActions();
  const create = findOpenCreate(open, entity, uuid);
  if (!create) return { withdrawn: false };
  // a create this page has just taken to send still reads "pending" until its status is written
  if (create.status !== "pending" || chainsBeingSent().has(create.chainKey)) return { withdrawn: false, createId: create.id };
  // the chain is taken off the queue in one write, unless a run has just marked the create for sending
  const chain = open.filter((action) => action.chainKey === create.chainKey && action.seq >= create.seq);
  const taken = new Set(await updateActions(chain, { status: "canceled", error: reason }, ["pending"]));
  if (!taken.has(create.id)) {
    await updateActions(chain.filter((action) => taken.has(action.id)), { status: "pending", error: undefined }, ["canceled"]);
    return { withdrawn: false, createId: create.id };
  }
  for (const action of chain) if (taken.has(action.id)) await cancelActionWithReason(action, reason);
  return { withdrawn: true };
}
