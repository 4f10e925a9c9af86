// Sends one ready head (with the later actions of its chain that merge into it) and
// settles every action involved: done, postponed for a later run, or failed with the
// rest of the chain canceled and the local row rolled back.

import {
  ActionCanceledError,
  actionErrorMessage,
  errorText,
  shouldPostpone,
} from "./actionErrors";
import { listOpenActions, updateAction } from "./actionStore";
import { rejectWaiters, resolveWaiters } from "./actionWaiters";
import { handlerFor, mergeableOp } from "./entityRegistry";
import { cleanLocalRow, rollbackLocalRow } from "./localRowSettlement";
import { mergedAction, mergeGroup } from "./mergeGroup";
import { emitQueueEvent } from "./queueEvents";
import { withServerRetry } from "./serverRetry";
import type { PendingAction } from "./types";

export type SendOutcome = "done" | "postponed" | "failed";

export const CHAIN_CANCELED = "Cancelada porque a ação anterior da mesma entidade falhou";

/** Comment actions keep their callers waiting while offline. */
const WAIT_WHILE_OFFLINE = new Set(["comment-create", "comment-update", "comment-delete"]);

const busyChains = new Set<string>();

/** The chains this page is sending right now. */
export const chainsBeingSent = (): ReadonlySet<string> => busyChains;

const deviceOffline = () => typeof navigator !== "undefined" && navigator.onLine === false;

async function postpone(action: PendingAction, error: unknown): Promise<void> {
  await updateAction(action.id, { status: "pending", error: errorText(error), waitedForNetwork: true });
  if (deviceOffline() && !WAIT_WHILE_OFFLINE.has(action.payload.op ?? "")) resolveWaiters(action.id);
  emitQueueEvent({ tipo: "adiada", acao: action, erro: error });
}

async function cancelRestOfChain(failed: PendingAction): Promise<void> {
  const later = (await listOpenActions()).filter((action) => action.chainKey === failed.chainKey && action.seq > failed.seq);
  for (const action of later) {
    await updateAction(action.id, { status: "canceled", error: CHAIN_CANCELED });
    rejectWaiters(action.id, new ActionCanceledError(CHAIN_CANCELED));
    emitQueueEvent({ tipo: "cancelada", acao: action });
  }
}

async function fail(action: PendingAction, error: unknown): Promise<void> {
  await updateAction(action.id, { status: "failed", error: actionErrorMessage(error, action.entity) });
  await cancelRestOfChain(action);
  await rollbackLocalRow(action);
  rejectWaiters(action.id, error);
  emitQueueEvent({ tipo: "falha", acao: action, erro: error });
}

async function succeed(group: readonly PendingAction[], head: PendingAction, answer: unknown): Promise<void> {
  await Promise.all(group.map((member) => updateAction(member.id, { status: "done", error: undefined })));
  await cleanLocalRow(head);
  for (const member of group) resolveWaiters(member.id, answer);
  emitQueueEvent({ tipo: "sucesso", acao: head, resultado: answer });
}

/** `open` is the round's read of the open actions, from which the merge group is formed. */
export async function sendAction(head: PendingAction, open: readonly PendingAction[]): Promise<SendOutcome> {
  const handler = handlerFor(head.entity);
  if (!handler) {
    await fail(head, new Error(`Sem handler para a entidade "${head.entity}"`));
    return "failed";
  }

  const group = mergeGroup(open, head, mergeableOp);
  const action = mergedAction(group, mergeableOp);
  busyChains.add(head.chainKey);
  try {
    await Promise.all(group.map((member) => updateAction(member.id, { status: "sending" })));
    let answer: unknown;
    try {
      answer = await withServerRetry(() => handler(action));
    } catch (error) {
      if (!shouldPostpone(error)) {
        await fail(head, error);
        return "failed";
      }
      await Promise.all(group.map((member) => postpone(member, error)));
      return "postponed";
    }
    await succeed(group, head, answer);
    return "done";
  } finally {
    busyChains.delete(head.chainKey);
  }
}
