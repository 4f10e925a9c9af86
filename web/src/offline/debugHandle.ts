// `window.oxelDb`: a console handle on the offline store (and the upload queue, and what
// the areas add), exposed only when localStorage "oxel:debug" is "1".

import { queryClient } from "../core/query/queryClient";
import { countLocalRows, listLocalWrites, readCardDetailFromLocal, readColumnFromLocal, readColumnsFromLocal } from "./localReaders";
import { offlineDb } from "./offlineDb";
import { cleanQueue, discardFailedActions, enqueueAction, listAllActions, listOpenActions } from "./queue/actionStore";
import { registerActionHandler, mergeableOp } from "./queue/entityRegistry";
import { mergeGroup } from "./queue/mergeGroup";
import { onQueueEvent } from "./queue/queueEvents";
import { readyHeads } from "./queue/readyHeads";
import { runQueue } from "./queue/runQueue";
import { chainsBeingSent } from "./queue/sendAction";
import { runSync } from "./runSync";
import { seedLog } from "./seedLog";
import { serverSeqClock } from "./serverSeqClock";
import { readSyncCursor } from "./syncCursor";
import type { TableName } from "./schema";

declare global {
  interface Window {
    oxelDb?: Record<string, unknown>;
  }
}

async function peek(table: TableName, n = 5): Promise<unknown> {
  try {
    return await offlineDb.table(table).limit(n).toArray();
  } catch (error) {
    return { erro: String(error) };
  }
}

/** For every head ready to go, the actions that would travel with it. */
async function previewMerge() {
  const open = await listOpenActions();
  return readyHeads(open, chainsBeingSent()).map((head) => ({
    chainKey: head.chainKey,
    sairiaJuntas: mergeGroup(open, head, mergeableOp).map(({ id, seq, status, payload }) => ({ id, seq, status, payload })),
  }));
}

function debugEnabled(): boolean {
  try {
    return window.localStorage.getItem("oxel:debug") === "1";
  } catch {
    return false;
  }
}

/** Adds an entry to the console handle, when it is enabled. */
export function addToDebugHandle(name: string, value: unknown): void {
  if (!debugEnabled()) return;
  window.oxelDb = { ...window.oxelDb, [name]: value };
}

export function installDebugHandle(): void {
  if (!debugEnabled()) return;
  window.oxelDb = {
    ...window.oxelDb,
    stats: countLocalRows,
    db: offlineDb,
    peek,
    column: readColumnFromLocal,
    columns: readColumnsFromLocal,
    card: readCardDetailFromLocal,
    pending: listLocalWrites,
    queue: listAllActions,
    queueRun: runQueue,
    queueClean: cleanQueue,
    queueDiscardFailed: discardFailedActions,
    previewMerge,
    queueApi: { enqueueAction, registerActionHandler, onQueueEvent },
    sync: runSync,
    syncCursor: readSyncCursor,
    clock: serverSeqClock,
    seedLog,
    qc: queryClient,
  };
}
