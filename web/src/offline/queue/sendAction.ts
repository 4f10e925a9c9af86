// Sends the ready heads (each with the later actions of its chain that merge into it)
// and settles every action involved: done, postponed for a later run, or failed with
// the rest of the chain canceled and their changes taken back.

import { isNetworkOnline } from "../../core/networkState";
import { ActionCanceledError, actionErrorMessage, errorText, shouldPostpone } from "./actionErrors";
import { listOpenActions, updateAction, updateActions, writeTogether } from "./actionStore";
import { rejectWaiters, resolveWaiters, resolveWaitersQueued } from "./actionWaiters";
import { handlerFor, mergeableOp } from "./entityRegistry";
import { forgetLocalUndo, undoChange } from "./changeUndo";
import { inChainTurn } from "./chainTurns";
import { cleanLocalRow } from "./localRowSettlement";
import { mergedAction, mergeGroup } from "./mergeGroup";
import { emitQueueEvent } from "./queueEvents";
import { withServerRetry } from "./serverRetry";
import type { ActionHandler, PendingAction } from "./types";

/** "withdrawn": the head was canceled between the round's read and its marking. */
export type SendOutcome = "done" | "postponed" | "failed" | "withdrawn";

export const CHAIN_CANCELED = "Cancelada porque a ação anterior da mesma entidade falhou";

/** Comment actions keep their callers waiting while offline. */
const WAIT_WHILE_OFFLINE = new Set(["comment-create", "comment-update", "comment-delete"]);

const busyChains = new Set<string>();

/** The chains this page is sending right now. */
export const chainsBeingSent = (): ReadonlySet<string> => busyChains;

/** A head, the actions merged with it (the head first) and the handler that sends them. */
interface Send {
  head: PendingAction;
  group: readonly PendingAction[];
  handler: ActionHandler;
}

const deviceOffline = () => !isNetworkOnline();

async function postpone(group: readonly PendingAction[], error: unknown): Promise<void> {
  await updateActions(group, { status: "pending", error: errorText(error), waitedForNetwork: true });
  for (const action of group) {
    if (deviceOffline() && !WAIT_WHILE_OFFLINE.has(action.payload.op ?? "")) resolveWaitersQueued(action.id);
    emitQueueEvent({ tipo: "adiada", acao: action, erro: error });
  }
}

/**
 * The failing head becomes "failed" and the rest of its chain "canceled"; every change is
 * taken back, latest first. In the chain's turn: no change of the chain is shown or stored
 * meanwhile.
 */
const fail = (action: PendingAction, error: unknown): Promise<void> => inChainTurn(action.chainKey, () => failInTurn(action, error));

async function failInTurn(action: PendingAction, error: unknown): Promise<void> {
  await updateAction(action.id, { status: "failed", error: actionErrorMessage(error, action.entity) });
  const later = (await listOpenActions()).filter((open) => open.chainKey === action.chainKey && open.seq > action.seq);
  await updateActions(later, { status: "canceled", error: CHAIN_CANCELED });
  for (const canceled of [...later].reverse()) await undoChange(canceled, false);
  await undoChange(action, true);
  for (const canceled of later) {
    rejectWaiters(canceled.id, new ActionCanceledError(CHAIN_CANCELED));
    emitQueueEvent({ tipo: "cancelada", acao: canceled });
  }
  rejectWaiters(action.id, error);
  emitQueueEvent({ tipo: "falha", acao: action, erro: error });
}

async function succeed({ head, group }: Send, answer: unknown): Promise<void> {
  await updateActions(group, { status: "done", error: undefined });
  await cleanLocalRow(head);
  for (const member of group) {
    forgetLocalUndo(member.id);
    resolveWaiters(member.id, answer);
  }
  emitQueueEvent({ tipo: "sucesso", acao: head, resultado: answer });
}

/** Sends a group that is already marked "sending"; its chain stops being busy in every case. */
async function sendGroup(send: Send): Promise<SendOutcome> {
  const { head, group, handler } = send;
  try {
    let answer: unknown;
    try {
      answer = await withServerRetry(() => handler(mergedAction(group, mergeableOp)));
    } catch (error) {
      if (!shouldPostpone(error)) {
        await fail(head, error);
        return "failed";
      }
      await postpone(group, error);
      return "postponed";
    }
    await succeed(send, answer);
    return "done";
  } finally {
    busyChains.delete(head.chainKey);
  }
}

/**
 * Sends the ready heads of one round in parallel, each with the later actions of its
 * chain that merge into it. `open` is the round's read of the open actions.
 */
export async function sendRound(heads: readonly PendingAction[], open: readonly PendingAction[]): Promise<SendOutcome[]> {
  const sends: Send[] = [];
  const unhandled: PendingAction[] = [];
  for (const head of heads) {
    const handler = handlerFor(head.entity);
    if (!handler) {
      unhandled.push(head);
      continue;
    }
    sends.push({ head, group: mergeGroup(open, head, mergeableOp), handler });
    busyChains.add(head.chainKey);
  }

  // A group leaves with its head marked "sending", which keeps the chain busy for every
  // page; its followers are only checked, in the same write, to be still pending, and wait
  // so behind the head. Only actions still pending are taken: one withdrawn meanwhile stays
  // withdrawn, and the group ends before it.
  const [markedHeads = [], pendingFollowers = []] = await writeTogether([
    { actions: sends.map(({ head }) => head), patch: { status: "sending" }, onlyIf: ["pending"] },
    { actions: sends.flatMap(({ group }) => group.slice(1)), onlyIf: ["pending"] },
  ]);
  const marked = new Set(markedHeads);
  const taken = new Set([...markedHeads, ...pendingFollowers]);
  const groups = sends.map((send) => ({ ...send, group: marked.has(send.head.id) ? send.group.slice(0, firstUntaken(send.group, taken)) : [] }));
  return Promise.all([
    ...unhandled.map(async (head) => {
      await fail(head, new Error(`Sem handler para a entidade "${head.entity}"`));
      return "failed" as const;
    }),
    ...groups.map(async (send): Promise<SendOutcome> => {
      if (send.group.length > 0) return sendGroup(send);
      busyChains.delete(send.head.chainKey);
      return "withdrawn";
    }),
  ]);
}

function firstUntaken(group: readonly PendingAction[], taken: ReadonlySet<string>): number {
  const at = group.findIndex((action) => !taken.has(action.id));
  return at === -1 ? group.length : at;
}
