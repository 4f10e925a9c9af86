// The incremental synchronisation: pulls the server's changes since the stored cursor
// and applies them with the new cursor in one transaction. It never runs offline or while
// the queue still holds unsent actions; when the server cannot answer incrementally the
// full-refetch handler refetches the board queries instead. An answer that arrives after
// the session it was asked for ended is dropped: the store belongs to no one now. One run
// at a time.

import { apiClient } from "../core/http/clients";
import { isNetworkOnline } from "../core/networkState";
import { isCurrentSession, sessionGeneration } from "../core/session/sessionGeneration";
import { applySyncChanges } from "./applySyncChanges";
import { listOpenActions } from "./queue/actionStore";
import { runQueue } from "./queue/runQueue";
import { setCursorInMemory } from "./serverSeqClock";
import { parseSyncAnswer } from "./syncAnswer";
import { readSyncCursor, writeSyncCursor } from "./syncCursor";

export type SyncResult =
  | { tipo: "adiado"; motivo: "ja-em-curso" | "sem-rede" | "fila-pendente" | "sessao-encerrada" }
  | { tipo: "recarga-completa"; seq: number }
  | { tipo: "sincronizado"; seq: number; mudou: boolean }
  | { tipo: "erro"; erro: unknown };

export type SyncEvent = { tipo: "inicio" } | { tipo: "fim"; resultado: SyncResult };

type FullRefetchHandler = () => void | Promise<void>;

let running: Promise<SyncResult> | null = null;
let fullRefetch: FullRefetchHandler = () => undefined;
const listeners = new Set<(event: SyncEvent) => void>();

function emit(event: SyncEvent): void {
  for (const listener of listeners) {
    try {
      listener(event);
    } catch {
      // a listener's fault must not stop the run
    }
  }
}

export function onSyncEvent(listener: (event: SyncEvent) => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Called (and awaited) on a full refetch and after an apply that changed rows. */
export function setFullRefetchHandler(handler: FullRefetchHandler): void {
  fullRefetch = handler;
}

async function pullAndApply(): Promise<SyncResult> {
  try {
    const startedIn = sessionGeneration();
    const cursor = await readSyncCursor();
    const answer = await apiClient.get("/sync", { params: { seq: cursor } });
    if (!isCurrentSession(startedIn)) return { tipo: "adiado", motivo: "sessao-encerrada" };
    const changes = parseSyncAnswer(answer.data);
    if (changes.recargaCompleta) {
      await fullRefetch();
      await writeSyncCursor(changes.seq);
      setCursorInMemory(changes.seq);
      return { tipo: "recarga-completa", seq: changes.seq };
    }
    const counts = await applySyncChanges(changes);
    setCursorInMemory(changes.seq);
    // rows the answer repeats unchanged are no change: a replayed answer refetches nothing
    const mudou = counts.gravados + counts.apagados > 0;
    if (mudou) await fullRefetch();
    return { tipo: "sincronizado", seq: changes.seq, mudou };
  } catch (erro) {
    return { tipo: "erro", erro };
  }
}

async function run(): Promise<SyncResult> {
  if (!isNetworkOnline()) return { tipo: "adiado", motivo: "sem-rede" };
  if ((await listOpenActions()).length > 0) {
    await runQueue();
    if ((await listOpenActions()).length > 0) return { tipo: "adiado", motivo: "fila-pendente" };
  }
  return pullAndApply();
}

export function runSync(): Promise<SyncResult> {
  if (running) return running.then(() => ({ tipo: "adiado", motivo: "ja-em-curso" }));
  emit({ tipo: "inicio" });
  running = run()
    .catch((erro: unknown): SyncResult => ({ tipo: "erro", erro }))
    .then((resultado) => {
      running = null;
      emit({ tipo: "fim", resultado });
      return resultado;
    });
  return running;
}
