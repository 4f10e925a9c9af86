// The page's view of the server's change sequence: the cursor this page last applied and
// the highest sequence any answer carried. An answer ahead of the cursor tells the
// listeners, which schedule a synchronisation.

import { readSeq } from "./syncAnswer";
import { isRecord } from "../kit/isRecord";

type Listener = () => void;

let cursorLocal = 0;
let ultimoSeqVisto = 0;
const aheadListeners = new Set<Listener>();

export interface ServerSeqClock {
  cursorLocal: number;
  ultimoSeqVisto: number;
  atrasado: boolean;
}

export function serverSeqClock(): ServerSeqClock {
  return { cursorLocal, ultimoSeqVisto, atrasado: ultimoSeqVisto > cursorLocal };
}

/** Reads an API answer's `seq`; true (and the listeners told) when it is ahead of the cursor. */
export function noteServerSeq(answer: unknown): boolean {
  if (!isRecord(answer)) return false;
  const seq = readSeq(answer.seq);
  if (seq === 0) return false;
  ultimoSeqVisto = Math.max(ultimoSeqVisto, seq);
  if (seq <= cursorLocal) return false;
  for (const listener of aheadListeners) {
    try {
      listener();
    } catch {
      // a listener's fault does not concern the answer
    }
  }
  return true;
}

export function onServerSeqAhead(listener: Listener): () => void {
  aheadListeners.add(listener);
  return () => aheadListeners.delete(listener);
}

/** Moves the in-memory cursor forward (never back). */
export function setCursorInMemory(seq: number): void {
  if (!Number.isFinite(seq) || seq < cursorLocal) return;
  cursorLocal = seq;
  ultimoSeqVisto = Math.max(ultimoSeqVisto, seq);
}

/** At sign-out: the next account starts from 0, as its stored cursor does. */
export function resetServerSeqClock(): void {
  cursorLocal = 0;
  ultimoSeqVisto = 0;
}
