import type { QueueEvent } from "./types";

type Listener = (event: QueueEvent) => void;

const listeners = new Set<Listener>();

export function onQueueEvent(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function emitQueueEvent(event: QueueEvent): void {
  for (const listener of [...listeners]) {
    try {
      listener(event);
    } catch {
      // one listener's fault must not keep the event from the others
    }
  }
}
