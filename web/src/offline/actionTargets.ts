// How queued card, column and environment actions name what they act on: a server id, or
// the uuid of a row created on this device, whose open create the action waits for and
// whose server id the local tables learn once the create is confirmed.

import { offlineDb } from "./offlineDb";
import { listOpenActions, updateActions } from "./queue/actionStore";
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

/** The id of the open "create" of the entity for an id that looks like a uuid; otherwise nothing. */
export async function openCreateOf(entity: string, id: unknown): Promise<string | undefined> {
  if (!looksLikeUuid(id)) return undefined;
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

/**
 * Withdraws a create that has not left, with every later open action of its chain: answers
 * "withdrawn". A create already on its way (or gone) is answered for a dependency.
 */
export async function withdrawUnsentCreate(
  entity: string,
  uuid: string,
  reason: string,
): Promise<{ withdrawn: true } | { withdrawn: false; createId?: string }> {
  const open = await listOpenActions();
  const create = findOpenCreate(open, entity, uuid);
  if (!create) return { withdrawn: false };
  // a create this page has just taken to send still reads "pending" until its status is written
  if (create.status !== "pending" || chainsBeingSent().has(create.chainKey)) return { withdrawn: false, createId: create.id };
  // the chain is taken off the queue in one write, unless a run has just marked the create for sending
  const chain = open.filter((action) => action.chainKey === create.chainKey && action.seq >= create.seq);
  const taken = new Set(await updateActions(chain.map((action) => action.id), { status: "canceled", error: reason }, ["pending"]));
  if (!taken.has(create.id)) {
    await updateActions([...taken], { status: "pending", error: undefined }, ["canceled"]);
    return { withdrawn: false, createId: create.id };
  }
  for (const action of chain) if (taken.has(action.id)) await cancelActionWithReason(action, reason);
  return { withdrawn: true };
}
