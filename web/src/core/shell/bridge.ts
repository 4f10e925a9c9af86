// The page's access to the desktop shell: the bridge object the shell injects into every
// page it serves. Calls go out with `invoke`; events come in through `listen`.
// Modules of this folder form the shell's own chunk and import nothing from outside it.

/** The bridge object that the shell injects. */
export const shellBridgeGlobal = "__OXEL_BRIDGE__";
/** Reserved by the shell for its global interface object. */
export const shellInterfaceGlobal = "__OXEL__";

/** The shell's asset origin: the pages it serves come from here. */
export const shellAssetScheme = "oxapp:";
export const shellAssetHost = "localhost";

export type BridgeArgs = Record<string, unknown>;

export interface BridgeEvent<T = unknown> {
  event: string;
  id: number;
  payload: T;
}

/** The injected object, as the shell defines it. */
export interface ShellBridge {
  invoke(command: string, args: BridgeArgs): Promise<unknown>;
  listen(event: string, handler: (event: BridgeEvent) => void): number;
  unlisten(event: string, id: number): void;
}

/** A refused or failed call; the message is the shell's error text. */
export class BridgeError extends Error {
  constructor(message: string) {
    super(message);
    this.name = "BridgeError";
  }
}

/** True when the page runs inside the desktop shell. */
export function isDesktopShell(): boolean {
  return typeof window !== "undefined" && (shellBridgeGlobal in window || shellInterfaceGlobal in window);
}

function bridge(): ShellBridge {
  const found = typeof window === "undefined" ? undefined : (window as unknown as Record<string, unknown>)[shellBridgeGlobal];
  if (!found) throw new BridgeError("the desktop shell's bridge is not available");
  return found as ShellBridge;
}

function asBridgeError(reason: unknown): BridgeError {
  if (reason instanceof BridgeError) return reason;
  if (reason instanceof Error) return new BridgeError(reason.message);
  return new BridgeError(String(reason));
}

/** Calls a program command or a plug-in command ("plugin:NAME|COMMAND"); rejects with a BridgeError. */
export async function invoke<T = unknown>(command: string, args: BridgeArgs = {}): Promise<T> {
  try {
    return (await bridge().invoke(command, args)) as T;
  } catch (reason) {
    throw asBridgeError(reason);
  }
}

export type Unlisten = () => void;

/** Subscribes to a shell event; the handler gets the payload. Throws a BridgeError outside the shell. */
export function listen<T = unknown>(event: string, handler: (payload: T, event: BridgeEvent<T>) => void): Unlisten {
  const shell = bridge();
  const id = shell.listen(event, (received) => handler(received.payload as T, received as BridgeEvent<T>));
  return () => shell.unlisten(event, id);
}

/** Removes a listener by its id; an unknown id is ignored. */
export function unlisten(event: string, id: number): void {
  bridge().unlisten(event, id);
}
