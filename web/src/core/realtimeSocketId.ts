// The realtime connection's socket id, sent with API requests so the server can leave
// the sender out of the broadcast. The realtime client registers its reader.

export type SocketIdReader = () => string | null | undefined;

let reader: SocketIdReader = () => null;

export function setSocketIdReader(next: SocketIdReader | null): void {
  reader = next ?? (() => null);
}

export function currentSocketId(): string | null {
  return reader() || null;
}
